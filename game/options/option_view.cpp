/*
 * Runs the options screen: it links the template's sliders and buttons to the user data, the
 * character dialogue and the game controller. OnInitialize finds the parts and hooks them up,
 * OnShowing fills in the stored volumes, and OnShowed starts the dialogue and uncovers the screen.
 * Both ways of leaving end in Back, which covers the screen, clears the dialogue and changes to
 * the menu.
 */
#include "game/options/option_view.h"

#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_setting.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/view_manager.h"
#include "framework_data/save/user_data.h"
#include "game/flow/flow_screens.h"
#include "game/game_controller.h"
#include "game/screens/view_ext.h"
#include "game/views/menu_view.h"

namespace Brinmor4 {

using VyrGame::Visitor;

std::shared_ptr<OptionView> OptionView::Instance() {
    return Visitor::Logic->Singleton<OptionView>(kResource, false, nullptr);
}

void OptionView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    // Every part is found through the collector, so without it nothing is hooked up and all the
    // references stay empty; the later methods test each one before use.
    if (collector == nullptr) {
        engine::Log::Error("OptionView: the template has no reference collector", "OptionView");
        return;
    }
    soundSlider = collector->Get<engine::Slider>("SoundSlider");
    musicSlider = collector->Get<engine::Slider>("MusicSlider");
    ovDialog = collector->Get<OptionViewDialog>("OVDialog");
    versionInfo = collector->Get<engine::MeshText>("versionInfo");
    if (soundSlider) {
        // The listener captures nothing and fetches the user data at each change, so it holds on
        // to neither the view nor an old user object.
        soundSlider->onValueChanged.AddListener(engine::Delegate<float>([](float value) {
            if (auto user = Visitor::UserData()) user->SetSoundVolume(value);
        }));
    } else {
        engine::Log::Error("OptionView: the template has no SoundSlider", "OptionView");
    }
    if (musicSlider) {
        musicSlider->onValueChanged.AddListener(engine::Delegate<float>([](float value) {
            if (auto user = Visitor::UserData()) user->SetMusicVolume(value);
        }));
    } else {
        engine::Log::Error("OptionView: the template has no MusicSlider", "OptionView");
    }
    if (!ovDialog) engine::Log::Error("OptionView: the template has no OVDialog", "OptionView");
    AddClickListener(collector, "BackBtn", [this] { Back(); });
    // The button handlers keep their own reference to the dialogue and test it when clicked, so a
    // missing or vanished dialogue makes the button do nothing.
    engine::Ref<OptionViewDialog> dialog = ovDialog;
    AddClickListener(collector, "BirdBtn", [dialog] {
        if (dialog) dialog->OnBirdBtnClick();
    });
    AddClickListener(collector, "ManBtn", [dialog] {
        if (dialog) dialog->OnManBtnClick();
    });
    AddClickListener(collector, "ResetBtn", [this] { OnResetBtnClick(); });
}

void OptionView::OnShowing(const VyrGame::UIParamPtr& param) {
    ViewBase::OnShowing(param);
    auto user = Visitor::UserData();
    // Without user data the sliders keep the positions they had.
    if (!user) return;
    // Showing the stored values is no change of them.
    if (soundSlider) soundSlider->SetValueWithoutNotify(user->SoundVolume());
    if (musicSlider) musicSlider->SetValueWithoutNotify(user->MusicVolume());
}

void OptionView::OnShowed() {
    ViewBase::OnShowed();
    // Runs on each showing and is matched by Clear in Back.
    if (ovDialog) ovDialog->Init();
    // The man's bubbles need the dialogue window: its template starts
    // loading now, as when a level is entered, so his first line shows.
    if (FlowScreens::openDialogueWindow) FlowScreens::openDialogueWindow();
    if (versionInfo) versionInfo->SetText(Visitor::Settings().versionInfo);
    // Uncovers the screen over the same time that Back takes to cover it.
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kCoverTime);
}

// Sends the framework's back action down the same path as the BackBtn button.
void OptionView::OnBack() {
    ViewBase::OnBack();
    Back();
}

void OptionView::Back() {
    engine::Ref<OptionViewDialog> dialog = ovDialog;
    // Captures the dialogue reference instead of the view, since it may run later, as the fade's
    // callback.
    auto toMenu = [dialog] {
        if (dialog) dialog->Clear();
        if (Visitor::View) Visitor::View->ChangeView(MenuView::Instance());
    };
    // With no fade available the change happens at once, so the player can still leave the screen.
    if (!Visitor::CameraFade) {
        toMenu();
        return;
    }
    Visitor::CameraFade->FadeIn(kCoverTime, toMenu);
}

void OptionView::OnResetBtnClick() {
    if (!Visitor::Window) return;
    // ResetGameData is only called from the callback given to the confirmation window; the button
    // alone resets nothing. The controller is looked up when the callback runs, not when the
    // window opens.
    ViewExt::ShowConfirm(
        *Visitor::Window, "1016",
        [] {
            if (Visitor::GameController) Visitor::GameController->ResetGameData();
        },
        std::make_shared<VyrGame::FadeUIMotion>());
}

}  // namespace Brinmor4
