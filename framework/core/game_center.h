#pragma once
// The application centre (Visitor::GameCenter): applies the run-in-background
// and screen-sleep settings of Visitor::Settings().gameSetting, turns the
// application's notices into events on its own dispatcher, pauses the game
// by time scale and routes the back action to the top window or the current
// view.
//
// Events (no argument): "APPLICATION_PAUSE", "APPLICATION_RESUME",
// "APPLICATION_FOCUS", "APPLICATION_LOST_FOCUS", "APPLICATION_Quit",
// "GAME_PAUSE", "GAME_RESUME", "LOW_MEMORY". On the system's low-memory
// notice it posts "LOW_MEMORY" (listeners free what they cache) and then
// unloads every resource nothing references any more.

#include <memory>

#include "engine/platform/application.h"
#include "framework/core/event_dispatcher.h"

namespace VyrGame {

class GameCenter : public EventDispatcher {
  public:
    static std::shared_ptr<GameCenter> Create();

    GameCenter();
    ~GameCenter() override;

    bool RunInBackground() const;
    void SetRunInBackground(bool value);
    // True when the screen never sleeps; false selects the system's own
    // sleep setting.
    bool NeverSleep() const;
    void SetNeverSleep(bool value);
    // The engine's time scale.
    float GameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsGamePause() const { return _isGamePause; }

    // Keeps the time scale and sets it to 0 ("GAME_PAUSE"); nothing when paused.
    void PauseGame();
    // Restores the kept time scale ("GAME_RESUME"); nothing when not paused.
    void ResumeGame();
    // Time scale back to 1 (the pause flag is left as it is).
    void ResetGameSpeed();
    // The back action: the top window when it takes the back key, else the
    // current view, else nothing (also when those services are not set).
    void UIBack();
    // Quits the application after this frame.
    void Quit();

    void Internal_OnAppPause(bool pauseStatus);
    void Internal_OnAppFocus(bool hasFocus);
    void Internal_OnAppQuit();

  private:
    void OnLowMemory();

    bool _isGamePause = false;
    float _mGameSpeedBeforePause = 1.0f;
    engine::Application::ListenerId lowMemoryListener_ = 0;
};

}  // namespace VyrGame
