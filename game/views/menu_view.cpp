/*
 * Wires the menu's buttons to their actions and sets the menu up each time it is shown. Most
 * actions that leave the menu go through CoverThen, which puts the change off until the screen is
 * covered; whatever is shown next has to lift that cover, as OnShowed does here. Whether a game is
 * saved is asked of the game controller each time, never stored in the view.
 */
#include "game/views/menu_view.h"

#include <functional>

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "framework/ui/view_manager.h"
#include "framework/core/event_center.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/tool/vyr_tool.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/logic_manager.h"
#include "game/achievement/achievement_view.h"
#include "game/event_const.h"
#include "game/flow/game_flows.h"
#include "game/game_controller.h"
#include "game/options/option_view.h"
#include "game/screens/view_ext.h"
#include "game/views/game_views.h"
#include "game/views/view_hooks.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// A missing controller counts as no saved game, so a true result also means that the controller
// exists.
bool ContainsGame() { return Visitor::GameController && Visitor::GameController->ContainsGame(); }

// Covers the screen over the menu's cover time, then runs `next`.
void CoverThen(std::function<void()> next) {
    // With no fade to wait for, the change still happens, but inside the caller's own call.
    if (!Visitor::CameraFade) {
        next();
        return;
    }
    Visitor::CameraFade->FadeIn(MenuView::kCoverTime, std::move(next));
}

// Covers the screen, then changes to the view; when its template cannot be
// loaded, an error names it and the screen is uncovered again.
void CoverThenChangeView(const char* resource, std::function<std::shared_ptr<VyrGame::VyrScreen>()> view) {
    // Only the pointer to the resource name is kept until the cover is up, so it must outlive the
    // fade; the callers pass static constants. The view comes as a function so that it is not
    // fetched before then.
    CoverThen([resource, view = std::move(view)] {
        // The template is tried before the view is requested, so on failure the menu is still the
        // current view when the cover lifts.
        if (Visitor::View && engine::Resources::Load<engine::Template>(resource)) {
            Visitor::View->ChangeView(view());
            return;
        }
        engine::Log::Error(std::string("MenuView: the screen ") + resource + " cannot be shown", "MenuView");
        if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(MenuView::kCoverTime);
    });
}

}  // namespace

std::shared_ptr<MenuView> MenuView::Instance() {
    return Visitor::Logic->Singleton<MenuView>(kResource, false, nullptr);
}

void MenuView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    AddClickListener(collector, "StartBtn", [this] { OnStartBtnClick(); });
    AddClickListener(collector, "ResumeBtn", [this] { OnResumeBtnClick(); });
    AddClickListener(collector, "OptionBtn", [this] { OnOptionBtnClick(); });
    AddClickListener(collector, "AchievementBtn", [this] { OnAchievementBtnClick(); });
    AddClickListener(collector, "TitleBtn", [this] { OnTitleBtnClick(); });
    AddClickListener(collector, "QuitBtn", [this] { OnQuitBtnClick(); });
    AddClickListener(collector, "LogoutBtn", [this] { OnLogoutBtnClick(); });
    AddClickListener(collector, "TarvelGamesBtn", [this] { OnClickTarvelGames(); });
    // A missing label is logged once here and leaves the reference null; OnShowed then skips the
    // colour.
    resumeText = collector != nullptr ? collector->Get<engine::MeshText>("ResumeText") : nullptr;
    if (!resumeText) engine::Log::Error("MenuView: the template has no ResumeText label", "MenuView");
}

void MenuView::OnShowed() {
    ViewBase::OnShowed();
    // Set on each showing, because a game may have been saved or dropped since the last one. Only
    // the colour changes: the button still takes clicks, so OnResumeBtnClick asks again.
    if (resumeText) resumeText->SetColor(ContainsGame() ? kResumeEnabled : kResumeDisabled);
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kCoverTime);
    Visitor::EventCenter().PostEvent(EventConst::PopUpClosed);
    StartAntiAddictionOnce();
    CleanScreenCacheSoon();
}

void MenuView::OnBack() {
    ViewBase::OnBack();
    OnQuitBtnClick();
}

void MenuView::OnStartBtnClick() {
    if (!Visitor::GameController) return;
    if (!ContainsGame()) {
        // Nothing to lose: the level manager covers the screen itself.
        Visitor::GameController->StartNewGame();
        return;
    }
    // The saved game is not replaced unasked: if no window can be opened, the click does nothing.
    if (!Visitor::Window) return;
    ViewExt::ShowConfirm(
        *Visitor::Window, "1012",
        [] {
            // Confirming starts the cover first, and the controller is looked up again when it
            // completes, 0.2 s later.
            CoverThen([] {
                if (Visitor::GameController) Visitor::GameController->StartNewGame();
            });
        },
        std::make_shared<VyrGame::FadeUIMotion>());
}

void MenuView::OnResumeBtnClick() {
    // ContainsGame() has already checked the controller for null.
    if (ContainsGame()) Visitor::GameController->ContinueGame();
}

void MenuView::OnOptionBtnClick() {
    CoverThenChangeView(OptionView::kResource, [] { return OptionView::Instance(); });
}

void MenuView::OnAchievementBtnClick() {
    CoverThenChangeView(AchievementView::kResource, [] { return AchievementView::Instance(); });
}

void MenuView::OnTitleBtnClick() {
    // The flow changes behind a full cover, so the menu is not seen being replaced.
    CoverThen([] { Visitor::Flow()->Change<FlowTitle>(); });
}

void MenuView::OnQuitBtnClick() {
    // Shared by the quit button and the back key; neither asks for confirmation.
    if (Visitor::GameController) Visitor::GameController->Quit();
}

void MenuView::OnLogoutBtnClick() {}

void MenuView::OnClickTarvelGames() { VyrGame::VyrTool::OpenURL(kDownloadPage); }

}  // namespace Brinmor4
