/*
 * Creates a template or scene loader, starts it at once and returns it shared, so callers attach
 * their listeners after Start. The names are copied into strings and need not outlive the call.
 */
#include "framework/behaviour/loader_engine.h"

#include <string>

#include "framework/behaviour/scene_loader.h"
#include "framework/behaviour/ui_loader.h"

namespace VyrGame {

std::shared_ptr<SceneObjectLoader> LoaderEngine::LoadUI(std::string_view path) {
    auto loader = std::make_shared<UILoader>(std::string(path));
    loader->Start();
    return loader;
}

std::shared_ptr<SceneLoader> LoaderEngine::LoadScene(std::string_view sceneName,
                                                     engine::LoadSceneMode loadSceneMode) {
    auto loader = std::make_shared<SceneLoader>(std::string(sceneName), loadSceneMode);
    loader->Start();
    return loader;
}

}  // namespace VyrGame
