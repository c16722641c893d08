/*
 * Sits between engine-wide state and the game: settings are pushed into the application on
 * construction, application notices leave as events, and pausing works through the global time
 * scale. Speed, sleep and background values are read from the engine on each query, so changes
 * made elsewhere show up here; only the pause flag and the speed kept at the pause are stored. The
 * low-memory listener captures this object, so the constructor and destructor must add and remove
 * it as a pair.
 */
#include "framework/core/game_center.h"

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/time/time.h"
#include "framework/core/event_name.h"
#include "framework/core/visitor.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/vyr_window.h"
#include "framework/ui/window_manager.h"

namespace VyrGame {

namespace {
// The platform's sleep time-out values.
constexpr int kNeverSleep = -1;
constexpr int kSystemSetting = -2;
}  // namespace

std::shared_ptr<GameCenter> GameCenter::Create() {
    return std::make_shared<GameCenter>();
}

GameCenter::GameCenter() {
    _mGameSpeedBeforePause = 1.0f;
    const GameSetting& setting = Visitor::Settings().gameSetting;
    engine::Application::SetRunInBackground(setting.runInBackground);
    engine::Application::SetSleepTimeout(setting.neverSleep ? kNeverSleep : kSystemSetting);
    lowMemoryListener_ = engine::Application::AddLowMemoryListener([this] { OnLowMemory(); });
}

GameCenter::~GameCenter() {
    engine::Application::RemoveLowMemoryListener(lowMemoryListener_);
}

void GameCenter::OnLowMemory() {
    engine::Log::Info("内存不足，正在清理内存...");
    DispatchEvent(EventName::LOW_MEMORY);
    engine::Resources::UnloadUnused();
    engine::Log::Info("清理内存完毕.");
}

bool GameCenter::RunInBackground() const {
    return engine::Application::runInBackground();
}

void GameCenter::SetRunInBackground(bool value) {
    engine::Application::SetRunInBackground(value);
}

bool GameCenter::NeverSleep() const {
    return engine::Application::sleepTimeout() == kNeverSleep;
}

void GameCenter::SetNeverSleep(bool value) {
    engine::Application::SetSleepTimeout(value ? kNeverSleep : kSystemSetting);
}

float GameCenter::GameSpeed() const {
    return engine::Time::timeScale();
}

void GameCenter::SetGameSpeed(float speed) {
    engine::Time::SetTimeScale(speed);
}

void GameCenter::PauseGame() {
    // A second pause would otherwise overwrite the kept speed with the current 0, and resuming
    // would leave the game frozen.
    if (_isGamePause) return;
    _isGamePause = true;
    _mGameSpeedBeforePause = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    // Posted last, so a listener already sees the pause flag set and the time scale at 0.
    DispatchEvent(EventName::GAME_PAUSE);
}

void GameCenter::ResumeGame() {
    if (!_isGamePause) return;
    _isGamePause = false;
    // A speed set during the pause is dropped: paused at 0.5 and then set to 2, the game resumes
    // at 0.5.
    engine::Time::SetTimeScale(_mGameSpeedBeforePause);
    DispatchEvent(EventName::GAME_RESUME);
}

void GameCenter::ResetGameSpeed() {
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
}

void GameCenter::UIBack() {
    if (Visitor::Window) {
        // Only the top window is asked; when it declines the back key, windows below it are
        // skipped.
        if (std::shared_ptr<VyrWindow> top = Visitor::Window->TopWindow(); top && top->IsUseEsc()) {
            top->Internal_Back();
            return;
        }
    }
    if (Visitor::View) {
        if (std::shared_ptr<VyrView> current = Visitor::View->CurrentView()) current->Internal_Back();
    }
}

void GameCenter::Quit() {
    engine::Application::Quit();
}

void GameCenter::Internal_OnAppPause(bool pauseStatus) {
    DispatchEvent(pauseStatus ? EventName::APPLICATION_PAUSE : EventName::APPLICATION_RESUME);
}

void GameCenter::Internal_OnAppFocus(bool hasFocus) {
    DispatchEvent(hasFocus ? EventName::APPLICATION_FOCUS : EventName::APPLICATION_LOST_FOCUS);
}

void GameCenter::Internal_OnAppQuit() {
    DispatchEvent(EventName::APPLICATION_Quit);
}

}  // namespace VyrGame
