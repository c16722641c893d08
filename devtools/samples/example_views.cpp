/*
 * Wires the buttons and sliders of the sample screens to the shared services. Each Instance call
 * obtains its screen through Visitor::Logic, which must be set by then. Initialization finds the
 * child controls and attaches listeners, and showing a screen fills in current values. Menu clicks
 * lead to the level manager, to another view behind a camera fade, or to the option window, which
 * edits volumes and language directly in the user data and localization services.
 */
#include "devtools/samples/example_views.h"

#include <algorithm>
#include <functional>

#include "devtools/samples/example_save_slot.h"
#include "engine/core/delegate.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/tool/vyr_tool.h"
#include "framework/ui/fall_ui_motion.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/language_cfg.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

namespace {

// A missing button is logged and skipped, so the remaining controls of the screen still get their
// listeners.
void Hook(engine::Button* button, std::string_view screen, std::string_view name, std::function<void()> onClick) {
    if (button == nullptr) {
        engine::Log::Error(std::string(screen) + ": no button " + std::string(name));
        return;
    }
    button->onClick.AddListener(engine::Delegate<>(std::move(onClick)));
}

// The view is created by the caller while evaluating the argument, so it exists before the fade
// starts.
void FadeOutThenShow(const std::shared_ptr<VyrScreen>& view) {
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(0.5f);
    if (Visitor::View && view) Visitor::View->ChangeView(view);
}

template <class T>
std::shared_ptr<T> SingletonOf(const char* resource) {
    return Visitor::Logic->Singleton<T>(resource, false, nullptr);
}

}  // namespace

// ---- menu

std::shared_ptr<ExampleMenuView> ExampleMenuView::Instance() { return SingletonOf<ExampleMenuView>(kResource); }

void ExampleMenuView::OnInitialize() {
    VyrView::OnInitialize();
    const char* me = "ExampleMenuView";
    // The menu's handlers capture nothing and look the services up at click time, so a service set
    // after initialization is still found.
    Hook(GetComponent<engine::Button>("Layout/StartBtn"), me, "Layout/StartBtn", [] {
        if (Visitor::Level) Visitor::Level->LoadScene("TestLevel");
    });
    Hook(GetComponent<engine::Button>("Layout/AudioBtn"), me, "Layout/AudioBtn",
         [] { FadeOutThenShow(ExampleAudioView::Instance()); });
    Hook(GetComponent<engine::Button>("Layout/OptionBtn"), me, "Layout/OptionBtn", [] {
        if (Visitor::Window)
            Visitor::Window->Open(ExampleOptionWindow::Instance(), std::make_shared<FallUIMotion>(0.5f));
    });
    Hook(GetComponent<engine::Button>("Layout/SaveBtn"), me, "Layout/SaveBtn",
         [] { FadeOutThenShow(ExampleSaveSlot::Instance()); });
    Hook(GetComponent<engine::Button>("Layout/ExitBtn"), me, "Layout/ExitBtn", [] {
        VyrTool::Quit();
        // Reached only if Quit returns to its caller.
        engine::Log::Info("退出");
    });
}

// ---- game, loading and audio views

std::shared_ptr<ExampleGameView> ExampleGameView::Instance() { return SingletonOf<ExampleGameView>(kResource); }

void ExampleGameView::OnInitialize() {
    VyrView::OnInitialize();
    Hook(GetComponent<engine::Button>("BackBtn"), "ExampleGameView", "BackBtn", [] {
        if (Visitor::Level) Visitor::Level->BackToMenu();
    });
}

std::shared_ptr<ExampleLoadingView> ExampleLoadingView::Instance() {
    return SingletonOf<ExampleLoadingView>(kResource);
}

std::shared_ptr<ExampleAudioView> ExampleAudioView::Instance() { return SingletonOf<ExampleAudioView>(kResource); }

// ---- option window

std::shared_ptr<ExampleOptionWindow> ExampleOptionWindow::Instance() {
    return SingletonOf<ExampleOptionWindow>(kResource);
}

void ExampleOptionWindow::OnInitialize() {
    VyrWindow::OnInitialize();
    const char* me = "ExampleOptionWindow";
    auto* collector = GetComponent<ReferenceCollector>();
    if (collector == nullptr) {
        engine::Log::Error(std::string(me) + ": the template has no reference collector");
        // Leaves the sliders, the label and the language list empty; OnShowing and the language
        // methods cope with that.
        return;
    }
    Hook(collector->Get<engine::Button>("CloseBtn"), me, "CloseBtn", [this] { Close(true); });
    musicSlider = collector->Get<engine::Slider>("MusicSlider");
    audioSlider = collector->Get<engine::Slider>("SoundSlider");
    auto* languageBtn = collector->Get<engine::Button>("LanguageBtn");
    Hook(languageBtn, me, "LanguageBtn", [this] { OnLanguageBtnClick(); });
    // The label is searched for beneath the button, so it can only be found when the button was.
    if (languageBtn != nullptr) languageText = languageBtn->sceneObject().GetComponentInChildren<engine::MeshText>(true);
    if (musicSlider) {
        // Each change is written to the user data at once; closing the window has nothing left to
        // save. The handler does not use the window itself.
        musicSlider->onValueChanged.AddListener(engine::Delegate<float>([](float v) {
            if (auto user = Visitor::UserData()) user->SetMusicVolume(v);
        }));
    }
    if (audioSlider) {
        audioSlider->onValueChanged.AddListener(engine::Delegate<float>([](float v) {
            if (auto user = Visitor::UserData()) user->SetSoundVolume(v);
        }));
    }
    // Cleared first so that a repeated initialization cannot list a language twice. The order of
    // the configuration rows becomes the order in which clicks step through the languages.
    languageIds.clear();
    for (const auto& row : LanguageCfg::Instance().GetConfigList()) {
        if (row) languageIds.push_back(row->languageId);
    }
}

void ExampleOptionWindow::OnShowing(const UIParamPtr& param) {
    VyrWindow::OnShowing(param);
    if (auto user = Visitor::UserData()) {
        // Set without notifying, because the change handler would otherwise write the value just
        // read back into the user data.
        if (musicSlider) musicSlider->SetValueWithoutNotify(user->MusicVolume());
        if (audioSlider) audioSlider->SetValueWithoutNotify(user->SoundVolume());
    }
    const LanguageId current = Visitor::Localization() ? Visitor::Localization()->CurrentLanguage() : LanguageId::None;
    auto it = std::find(languageIds.begin(), languageIds.end(), current);
    // With three languages and the last one current, the index is 2. A current language that is
    // not listed falls back to 0, which shows the first name without changing the language.
    curIndex = it == languageIds.end() ? 0 : static_cast<int>(it - languageIds.begin());
    ShowLanguage();
}

void ExampleOptionWindow::OnLanguageBtnClick() {
    if (languageIds.empty()) return;
    // Steps forward and wraps: with three languages the index goes 0, 1, 2 and back to 0. The
    // empty list has already been turned away, so the index below is valid.
    curIndex = curIndex + 1 >= static_cast<int>(languageIds.size()) ? 0 : curIndex + 1;
    if (auto* localization = Visitor::Localization()) localization->ChangeLanguage(languageIds[curIndex]);
    ShowLanguage();
}

void ExampleOptionWindow::ShowLanguage() {
    // The upper bound also covers an empty list, where index 0 is already out of range.
    if (!languageText || curIndex < 0 || curIndex >= static_cast<int>(languageIds.size())) return;
    languageText->SetText(LanguageCfg::Instance().GetLanguageData(languageIds[curIndex]).displayName);
}

// ---- test window

std::shared_ptr<ExampleTestWindow> ExampleTestWindow::Instance() {
    return Visitor::Logic->Instance<ExampleTestWindow>(kResource, false, nullptr);
}

void ExampleTestWindow::OnInitialize() {
    VyrWindow::OnInitialize();
    Hook(GetComponent<engine::Button>("Button-close"), "ExampleTestWindow", "Button-close", [this] { Close(true); });
    paramText = GetComponent<engine::MeshText>("ParamText");
}

void ExampleTestWindow::OnShowing(const UIParamPtr& param) {
    VyrWindow::OnShowing(param);
    // The cast gives null for a missing parameter or one of another type, and the text then stays
    // as it was.
    auto test = std::dynamic_pointer_cast<TestParam>(param);
    if (test && paramText) paramText->SetText("接受到传参：" + test->content);
}

}  // namespace VyrGame
