#pragma once
// A loader engine whose loads are caller-supplied asynchronous functions
// (a download, say): LoadUI awaits the template function and completes with
// its result; LoadScene awaits the scene function and then loads the scene
// by name as SceneLoader does.
//
// A function whose task ends in an error (or is cancelled) makes the loader
// post "FAIL" with the error text, so a waiting caller never hangs. A task
// that is already complete lets a template loader finish inside Start, so
// IsComplete() is true when LoadUI returns. A loader stopped before its task
// ends ignores the task's outcome.

#include <functional>
#include <memory>
#include <string>

#include "engine/sched/task.h"
#include "framework/behaviour/base_loader_engine.h"
#include "framework/behaviour/scene_loader.h"

namespace VyrGame {

using UIStartHandle = std::function<engine::Task<std::shared_ptr<engine::Template>>(const std::string& path)>;
using SceneStartHandle = std::function<engine::Task<void>(const std::string& sceneName)>;

class CustomUILoader : public SceneObjectLoader {
  public:
    CustomUILoader(std::string path, UIStartHandle startHandle);

    const std::string& Path() const { return _path; }
    std::shared_ptr<engine::Template> Asset() const override { return _asset; }

  protected:
    void OnStartImplement() override;

  private:
    static engine::Task<void> Await(std::shared_ptr<CustomUILoader> self, int run);

    UIStartHandle _startHandle;
    std::string _path;
    std::shared_ptr<engine::Template> _asset;
    int _run = 0;  // number of the current start; outcomes of earlier ones are ignored
};

class CustomSceneLoader : public SceneLoader {
  public:
    CustomSceneLoader(std::string sceneName, SceneStartHandle startHandle, engine::LoadSceneMode loadMode);

  protected:
    void OnStartImplement() override;

  private:
    static engine::Task<void> Await(std::shared_ptr<CustomSceneLoader> self, int run);

    SceneStartHandle _startHandle;
    int _run = 0;
};

class CustomLoaderEngine : public BaseLoaderEngine {
  public:
    CustomLoaderEngine(UIStartHandle uiStartHandle, SceneStartHandle sceneStartHandle);

    std::shared_ptr<SceneObjectLoader> LoadUI(std::string_view path) override;
    std::shared_ptr<SceneLoader> LoadScene(std::string_view sceneName, engine::LoadSceneMode loadSceneMode) override;

  private:
    UIStartHandle _uiStartHandle;
    SceneStartHandle _sceneStartHandle;
};

}  // namespace VyrGame
