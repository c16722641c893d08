/*
 * Picks one of two label groups by language and plays a timed text reveal on it when the title
 * event arrives. Enabling registers the listener and runs Init, which has to come before the event
 * because it fills the references the routines use. The event starts TitleRoutine, which passes
 * each line to ShowLine and so to a Typewriter routine of its own, then starts ClosingRoutine for
 * the fade. The sequence waits fixed times and does not wait for the typewriters to finish.
 */
#include "game/views/title_group_ctrl.h"

#include <optional>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/ui/reference_collector.h"
#include "framework_data/localization/font_module_for_pro.h"
#include "framework_data/localization/label_text.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/user_data.h"
#include "game/event_const.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// Missing user data gives -1, the same value as no choice, so IsChinese answers true for it.
int CurrentLanguage() {
    auto user = Visitor::UserData();
    return user ? user->LanguageId() : -1;
}

// A key without a text gives an empty line; the sequence keeps its timing.
std::string Localized(std::string_view key) {
    return VyrGame::LocalizationManager::Instance().GetLocalization(key).value_or(std::string());
}

}  // namespace

bool TitleGroupCtrl::IsChinese() {
    const int language = CurrentLanguage();
    return language == -1 || language == static_cast<int>(VyrGame::LanguageId::Chinese) ||
           language == static_cast<int>(VyrGame::LanguageId::ChineseTraditional);
}

void TitleGroupCtrl::OnEnabled() {
    VyrGame::BaseObject::OnEnabled();
    if (!_listening) {
        Visitor::EventCenter().AddListener(EventConst::OnTitleShow, VyrGame::EventHandle<>(this, &TitleGroupCtrl::OnTitleShow));
        _listening = true;
    }
    // Runs on each enable, so a language changed while disabled takes effect and the labels start
    // empty.
    Init();
}

void TitleGroupCtrl::OnDisabled() {
    if (_listening) {
        Visitor::EventCenter().RemoveListener(EventConst::OnTitleShow,
                                              VyrGame::EventHandle<>(this, &TitleGroupCtrl::OnTitleShow));
        _listening = false;
    }
    VyrGame::BaseObject::OnDisabled();
}

void TitleGroupCtrl::Init() {
    const bool chinese = IsChinese();
    if (textGroup) textGroup->SetActive(chinese);
    if (textGroup2) textGroup2->SetActive(!chinese);

    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    if (collector == nullptr) {
        engine::Log::Error("TitleGroupCtrl: no ReferenceCollector on " + sceneObject().name(), "TitleGroupCtrl");
        // With the references cleared, ShowLine and ClosingRoutine return early instead of using
        // labels from an earlier Init.
        _text = _text2 = _text3 = nullptr;
        _textCanvas = nullptr;
        return;
    }
    // French, for example, gives "_en", so the second label is looked up as "Title2_en".
    const std::string suffix = chinese ? "" : "_en";
    _textCanvas = collector->Get<engine::CanvasGroup>("TitleGroup" + suffix);
    _text = collector->Get<engine::MeshText>("Title" + suffix);
    _text2 = collector->Get<engine::MeshText>("Title2" + suffix);
    _text3 = collector->Get<engine::MeshText>("Title3" + suffix);
    for (const auto& [label, key] : {std::pair{&_text, "Title"}, {&_text2, "Title2"}, {&_text3, "Title3"}}) {
        if (*label) {
            (*label)->SetText(std::string());
        } else {
            engine::Log::Error(std::string("TitleGroupCtrl: no label ") + key + suffix, "TitleGroupCtrl");
        }
    }
    if (_textCanvas) {
        // A fade still running from an earlier show would pull the alpha down again after the
        // reset.
        engine::KillTweens(_textCanvas.get());
        _textCanvas->SetAlpha(1.0f);
    } else {
        engine::Log::Error("TitleGroupCtrl: no group alpha TitleGroup" + suffix, "TitleGroupCtrl");
    }
}

void TitleGroupCtrl::OnTitleShow() {
    if (!isActiveAndEnabled()) return;
    StartRoutine(TitleRoutine());
}

void TitleGroupCtrl::ShowLine(const engine::Ref<engine::MeshText>& label, const std::string& text, float typeTime) {
    if (!label) return;
    // Typed-out lines are labels like any other: Arabic is shaped and right to left.
    VyrGame::ShowLabelText(*label, text, VyrGame::LeftToRightAlignment(*label));
    VyrGame::FontModuleForPro::VerifyFont(label.get(), 0, 0, kFontSize, 0.0f,
                                          static_cast<VyrGame::LanguageId>(CurrentLanguage()));
    // The text has to be set by now, since the typewriter counts the characters of the laid-out
    // label.
    StartRoutine(Typewriter(label, typeTime));
}

engine::Routine TitleGroupCtrl::TitleRoutine() {
    // The texts are read before the first wait, so a language change midway does not mix languages
    // among the lines.
    const std::string line1 = Localized("1201");
    const std::string line2 = Localized("1202");
    const std::string line3 = Localized("1203");

    ShowLine(_text, line1, 0.4f);
    co_await engine::WaitSeconds(1.6f);
    ShowLine(_text2, line2, 0.42f);
    co_await engine::WaitSeconds(1.02f);
    ShowLine(_text3, line3, 0.84f);
    co_await engine::WaitSeconds(0.84f);
    StartRoutine(ClosingRoutine());
}

engine::Routine TitleGroupCtrl::ClosingRoutine() {
    co_await engine::WaitSeconds(kCloseDelay);
    // The group may have gone during the delay, so it is tested only after the wait.
    if (!_textCanvas) co_return;
    engine::KillTweens(_textCanvas.get());
    engine::TweenAlpha(*_textCanvas, 0.0f, kCloseTime);
}

// The label is taken by value so that the routine's frame holds its own reference across the
// waits.
engine::Routine TitleGroupCtrl::Typewriter(engine::Ref<engine::MeshText> label, float duration) {
    if (!label) co_return;
    // The text was just set; the layout must be current before the visible characters are counted.
    label->LayoutNow();
    const int count = label->visibleCount();
    // Nothing to reveal: a zero count would make every step zero long and
    // the reveal would never advance.
    if (count <= 0) co_return;
    const float step = duration / static_cast<float>(count);
    // Starts at 0 to hide the text first, which makes count + 1 steps: 4 characters in 0.4 s give
    // a step of 0.1 s, the last character at 0.4 s and the loop's end at 0.5 s.
    for (int shown = 0; shown <= count; ++shown) {
        if (!label) co_return;
        label->SetMaxVisibleCharacters(shown);
        co_await engine::WaitRealSeconds(step);
    }
    co_await engine::WaitRealSeconds(0.1f);
    if (!label) co_return;
    label->SetMaxVisibleCharacters(count);
    co_await engine::WaitRealSeconds(step);
    co_await engine::NextFrame();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::TitleGroupCtrl, "Brinmor4.TitleGroupCtrl") {
    t.Base<VyrGame::BaseObject>();
    t.Field("textGroup", &Brinmor4::TitleGroupCtrl::textGroup);
    t.Field("textGroup2", &Brinmor4::TitleGroupCtrl::textGroup2);
}
