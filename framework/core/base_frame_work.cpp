/*
 * Turns the engine's component callbacks into launcher hooks and passes application notices to
 * Visitor::GameCenter, checking on each call whether it is set. The centre may therefore be
 * registered at any time, and notices that come earlier are dropped.
 */
#include "framework/core/base_frame_work.h"

#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/event_name.h"
#include "framework/core/game_center.h"
#include "framework/core/visitor.h"

ENGINE_REFLECT(VyrGame::BaseFrameWork, "VyrGame.BaseFrameWork") {}

namespace VyrGame {

void BaseFrameWork::OnCreate() {
    engine::KeepAcrossLoads(&sceneObject());
    // Set before OnInitialized, so the subclass already sees the locator as ready while it
    // registers services.
    Visitor::IsReady = true;
    OnInitialized();
}

void BaseFrameWork::OnFirstFrame() {
    OnLaunch();
}

void BaseFrameWork::OnAppPause(bool paused) {
    if (Visitor::GameCenter) Visitor::GameCenter->Internal_OnAppPause(paused);
}

void BaseFrameWork::OnAppFocus(bool focused) {
    if (Visitor::GameCenter) Visitor::GameCenter->Internal_OnAppFocus(focused);
}

void BaseFrameWork::OnAppQuit() {
    if (Visitor::GameCenter) Visitor::GameCenter->Internal_OnAppQuit();
}

void BaseFrameWork::FakeLowMemory() {
    if (Visitor::GameCenter) Visitor::GameCenter->DispatchEvent(EventName::LOW_MEMORY);
}

}  // namespace VyrGame
