/*
 * Turns caller-supplied asynchronous functions into loaders. The engine makes a loader and starts
 * it, and the start launches a detached Await that calls the function and waits for its task.
 * Await turns an exception or a cancellation into error text, then drops the outcome if the loader
 * was restarted or is no longer busy. Otherwise a template loader stores its asset and finishes,
 * while a scene loader goes on to load the scene.
 */
#include "framework/behaviour/custom_loader_engine.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace VyrGame {


CustomUILoader::CustomUILoader(std::string path, UIStartHandle startHandle)
    : _startHandle(std::move(startHandle)), _path(std::move(path)) {}

void CustomUILoader::OnStartImplement() {
    _asset.reset();
    // Await shares ownership of the loader, which keeps it alive until the task ends even if the
    // caller lets go of it.
    Await(std::static_pointer_cast<CustomUILoader>(shared_from_this()), ++_run).Forget();
}

engine::Task<void> CustomUILoader::Await(std::shared_ptr<CustomUILoader> self, int run) {
    std::string error;
    std::shared_ptr<engine::Template> asset;
    bool ok = false;
    try {
        // Thrown inside the try so that a missing function ends in Fail like any other error.
        if (!self->_startHandle) throw std::runtime_error("no template load function for " + self->_path);
        engine::Task<std::shared_ptr<engine::Template>> task = self->_startHandle(self->_path);
        asset = co_await task;
        ok = true;
    } catch (const engine::TaskCancelled&) {
        error = "the load of " + self->_path + " was cancelled";
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error while loading " + self->_path;
    }
    // After two starts, run 1 ending late finds _run at 2 and is discarded.
    if (run != self->_run || !self->IsBusy()) co_return;
    if (ok) {
        // Stored before Finish, so that whoever reacts to completion finds Asset() already set.
        self->_asset = std::move(asset);
        self->Finish();
    } else {
        self->Fail(error);
    }
}

CustomSceneLoader::CustomSceneLoader(std::string sceneName, SceneStartHandle startHandle,
                                     engine::LoadSceneMode loadMode)
    : SceneLoader(std::move(sceneName), loadMode), _startHandle(std::move(startHandle)) {}

void CustomSceneLoader::OnStartImplement() {
    Await(std::static_pointer_cast<CustomSceneLoader>(shared_from_this()), ++_run).Forget();
}

engine::Task<void> CustomSceneLoader::Await(std::shared_ptr<CustomSceneLoader> self, int run) {
    std::string error;
    bool ok = false;
    try {
        if (!self->_startHandle) throw std::runtime_error("no scene load function for " + self->SceneName());
        engine::Task<void> task = self->_startHandle(self->SceneName());
        co_await task;
        ok = true;
    } catch (const engine::TaskCancelled&) {
        error = "the load of the scene " + self->SceneName() + " was cancelled";
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error while loading the scene " + self->SceneName();
    }
    if (run != self->_run || !self->IsBusy()) co_return;
    if (ok) {
        // The caller's task only comes first; completion is left to the scene load begun here.
        self->StartLoadRoutine();
    } else {
        self->Fail(error);
    }
}

CustomLoaderEngine::CustomLoaderEngine(UIStartHandle uiStartHandle, SceneStartHandle sceneStartHandle)
    : _uiStartHandle(std::move(uiStartHandle)), _sceneStartHandle(std::move(sceneStartHandle)) {}

std::shared_ptr<SceneObjectLoader> CustomLoaderEngine::LoadUI(std::string_view path) {
    auto loader = std::make_shared<CustomUILoader>(std::string(path), _uiStartHandle);
    // Start has to follow make_shared, because OnStartImplement calls shared_from_this, which
    // needs an existing owner.
    loader->Start();
    return loader;
}

std::shared_ptr<SceneLoader> CustomLoaderEngine::LoadScene(std::string_view sceneName,
                                                           engine::LoadSceneMode loadSceneMode) {
    auto loader = std::make_shared<CustomSceneLoader>(std::string(sceneName), _sceneStartHandle, loadSceneMode);
    loader->Start();
    return loader;
}

}  // namespace VyrGame
