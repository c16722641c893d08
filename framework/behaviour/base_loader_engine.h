#pragma once
// The service behind Visitor::Loader: hands out started loaders for
// templates (LoadUI) and scenes (LoadScene). Because the loader is already
// started, callers test IsComplete() before waiting for "COMPLETE".

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_manager.h"
#include "framework/behaviour/base_loader.h"

namespace VyrGame {

class SceneLoader;

class BaseLoaderEngine {
  public:
    virtual ~BaseLoaderEngine() = default;

    virtual std::shared_ptr<SceneObjectLoader> LoadUI(std::string_view path) = 0;
    virtual std::shared_ptr<SceneLoader> LoadScene(std::string_view sceneName,
                                                   engine::LoadSceneMode loadSceneMode) = 0;
};

}  // namespace VyrGame
