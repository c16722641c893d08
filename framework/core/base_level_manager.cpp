/*
 * Stores the scene name before calling the load hook, so SceneName() already gives the new name
 * inside OnLoadHandle.
 */
#include "framework/core/base_level_manager.h"

namespace VyrGame {

void BaseLevelManager::LoadScene(const std::string& sceneName, const engine::Any& levelParam) {
    _sceneName = sceneName;
    OnLoadHandle(sceneName, levelParam);
}

void BaseLevelManager::RestartScene(const engine::Any& levelParam) {
    if (_sceneName.empty()) return;
    OnLoadHandle(_sceneName, levelParam);
}

void BaseLevelManager::BackToMenu() {
    OnBackToMenu();
}

}  // namespace VyrGame
