#pragma once
// The default loader engine: templates from the content folder (UILoader),
// scenes from the build list (SceneLoader).

#include "framework/behaviour/base_loader_engine.h"

namespace VyrGame {

class LoaderEngine : public BaseLoaderEngine {
  public:
    std::shared_ptr<SceneObjectLoader> LoadUI(std::string_view path) override;
    std::shared_ptr<SceneLoader> LoadScene(std::string_view sceneName, engine::LoadSceneMode loadSceneMode) override;
};

}  // namespace VyrGame
