/*
 * Runs the overlay shown during a level. OnInitialize hooks up the buttons and the two control
 * events, which then fade the button group through FadeButtons. Both button handlers ask
 * PlayerData for control first, while the back key goes through OnBack to a confirmation without
 * that test.
 */
#include "game/views/game_view.h"

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/logic_manager.h"
#include "game/event_const.h"
#include "game/flow/game_flows.h"
#include "game/map/map_window.h"
#include "game/player/player_data.h"
#include "game/screens/view_ext.h"
#include "game/views/game_views.h"

namespace Brinmor4 {

using VyrGame::Visitor;

std::shared_ptr<GameView> GameView::Instance() {
    return Visitor::Logic->Singleton<GameView>(kResource, false, nullptr);
}

void GameView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    AddClickListener(collector, "BackBtn", [this] { OnBackBtnClick(); });
    AddClickListener(collector, "MapBtn", [this] { OnMapBtnClick(); });
    // A missing collector and a missing entry both leave the group null; the view still works, but
    // without fades.
    _canvasGroup = collector != nullptr ? collector->Get<engine::CanvasGroup>("CanvasGroup") : nullptr;
    if (!_canvasGroup) engine::Log::Error("GameView: the template has no CanvasGroup", "GameView");
    ListenGlobal(EventConst::BanControl, VyrGame::EventHandle<>([this] { FadeButtons(0.0f); }));
    ListenGlobal(EventConst::GainControl, VyrGame::EventHandle<>([this] { FadeButtons(1.0f); }));
}

void GameView::FadeButtons(float alpha) {
    if (!_canvasGroup) return;
    // The newest change of control decides where the group ends.
    engine::KillTweens(_canvasGroup.get());
    engine::TweenAlpha(*_canvasGroup, alpha, kGroupFadeTime);
}

void GameView::OnShowed() {
    ViewBase::OnShowed();
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kUncoverTime);
    CleanScreenCacheSoon();
}

void GameView::OnBack() {
    ViewBase::OnBack();
    if (!Visitor::Window) return;
    // The confirm action captures nothing of this view, so it does not depend on the view still
    // existing when the player answers.
    ViewExt::ShowConfirm(
        *Visitor::Window, "1014", [] { Visitor::Flow()->Change<FlowMenu>(); },
        std::make_shared<VyrGame::FadeUIMotion>());
}

void GameView::OnBackBtnClick() {
    // Fading changes only the group's alpha, so a tap can still arrive here and has to be refused.
    if (!PlayerData::Controlable()) return;
    Visitor::Flow()->Change<FlowMenu>();
}

void GameView::OnMapBtnClick() {
    if (!PlayerData::Controlable()) return;
    MapWindow::Open();
}

}  // namespace Brinmor4
