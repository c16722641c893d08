#pragma once
// The scene-change service (Visitor::Level) that the game's level manager
// implements: LoadScene keeps the scene name and hands the request to
// OnLoadHandle; RestartScene asks again for the kept name (nothing before
// the first LoadScene); BackToMenu runs OnBackToMenu. The level parameter is
// passed through untouched.

#include <string>

#include "engine/core/any.h"
#include "framework/core/event_dispatcher.h"

namespace VyrGame {

class BaseLevelManager : public EventDispatcher {
  public:
    void LoadScene(const std::string& sceneName, const engine::Any& levelParam = {});
    void RestartScene(const engine::Any& levelParam = {});
    void BackToMenu();

    // The last scene name asked for ("" before any).
    const std::string& SceneName() const { return _sceneName; }

  protected:
    virtual void OnLoadHandle(const std::string& sceneName, const engine::Any& levelParam) = 0;
    virtual void OnBackToMenu() = 0;

    std::string _sceneName;
};

}  // namespace VyrGame
