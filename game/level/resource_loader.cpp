/*
 * Loads one resource with a frame routine on the driver. Starting clears the former request and
 * launches Run, which polls the new one frame by frame and stores it only when it is done, just
 * before the completion callback. Asset() therefore gives null until then.
 */
#include "game/level/resource_loader.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

ResourceLoader::ResourceLoader(std::string assetPath) : _assetPath(std::move(assetPath)) {}

std::shared_ptr<engine::Asset> ResourceLoader::Asset() const {
    return _resourceRequest ? _resourceRequest->asset() : nullptr;
}

void ResourceLoader::OnStartImplement() {
    _resourceRequest.reset();
    VyrGame::DriverManager* driver = VyrGame::Visitor::Driver();
    if (driver == nullptr) {
        Fail("no driver to load " + _assetPath);
        return;
    }
    // The routine holds a shared pointer to the loader, so the loader lives on while loading even
    // if the caller lets go of it.
    auto self = std::static_pointer_cast<ResourceLoader>(shared_from_this());
    _co = driver->StartOneRoutine(Run(std::move(self), engine::Resources::LoadAsync(_assetPath)));
}

engine::Routine ResourceLoader::Run(std::shared_ptr<ResourceLoader> self,
                                    std::shared_ptr<engine::ResourceRequest> request) {
    while (!request->isDone()) {
        self->ProgressCallBack(request->progress());
        co_await engine::NextFrame();
    }
    // Even a request that is done at once waits a frame here, which gives the caller time to add
    // listeners after LoadResource returns.
    co_await engine::NextFrame();
    // Cleared before the callback, so a listener that disposes the loader does not stop the
    // routine it is running in.
    self->_co = {};
    self->_resourceRequest = std::move(request);
    self->FinishCallBack();
}

void ResourceLoader::OnDisposeHandle() {
    BaseLoader::OnDisposeHandle();
    engine::RoutineHandle routine = std::exchange(_co, {});
    if (!routine) return;
    // Stopping drops the routine's frame, which may hold the last owner.
    auto pin = weak_from_this().lock();
    if (VyrGame::DriverManager* driver = VyrGame::Visitor::Driver()) driver->StopOneRoutine(routine);
}

std::shared_ptr<ResourceLoader> LoaderEngineExt::LoadResource(VyrGame::BaseLoaderEngine*, const std::string& assetPath) {
    auto loader = std::make_shared<ResourceLoader>(assetPath);
    loader->Start();
    return loader;
}

}  // namespace Brinmor4
