/*
 * Shows one language in the options list and switches the game to it when clicked. The click does
 * not touch the highlight itself: it stores the language number in the user data and posts
 * LanguageChanged, and every listening entry, this one included, compares its own number with the
 * stored one in SelectChanged.
 */
#include "game/options/language_item.h"

#include "engine/reflect/type_registry.h"
#include "framework/audio/audio_system.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/arabic_tool.h"
#include "framework_data/localization/font_module_for_pro.h"
#include "framework_data/localization/language_cfg.h"
#include "framework_data/save/user_data.h"
#include "game/event_const.h"

namespace Brinmor4 {

using VyrGame::Visitor;

void LanguageItem::OnStart() {
    VyrGame::BaseObject::OnStart();
    Init();
    // The event reports changes only, so the first highlight has to be worked out here.
    SelectChanged();
}

void LanguageItem::OnEnabled() {
    VyrGame::BaseObject::OnEnabled();
    // The flag pairs each registration with one removal, so repeated enabling cannot make
    // SelectChanged run twice per event.
    if (_listening) return;
    _listening = true;
    Visitor::EventCenter().AddListener(EventConst::LanguageChanged,
                                            VyrGame::EventHandle<>(this, &LanguageItem::SelectChanged));
}

void LanguageItem::OnDisabled() {
    VyrGame::BaseObject::OnDisabled();
    if (!_listening) return;
    _listening = false;
    // An equal handle is built again from the same object and method, so none has to be stored.
    Visitor::EventCenter().RemoveListener(EventConst::LanguageChanged,
                                               VyrGame::EventHandle<>(this, &LanguageItem::SelectChanged));
}

void LanguageItem::Init() {
    if (!label) return;
    const VyrGame::LanguageVO row = VyrGame::LanguageCfg::Instance().GetLanguageData(languageId);
    // Arabic text goes through ArabicTool before it is set, and the label is switched to right to
    // left; other names are set as they are.
    if (languageId == VyrGame::LanguageId::Arabic) {
        label->SetText(VyrGame::ArabicTool::GetFixedText(row.displayName));
        label->SetRightToLeft(true);
    } else {
        label->SetText(row.displayName);
    }
    VyrGame::FontModuleForPro::VerifyFont(label.get(), 0, 0, static_cast<float>(fontSize), 0.0f, languageId);
}

void LanguageItem::SelectChanged() {
    std::shared_ptr<VyrGame::UserData> user = Visitor::UserData();
    // Without user data no entry counts as selected.
    SetSelected(user != nullptr && user->LanguageId() == static_cast<int>(languageId));
}

void LanguageItem::SetSelected(bool selected) {
    isSelected = selected;
    if (bg) bg->SetActive(!selected);
    if (selectedBg) selectedBg->SetActive(selected);
    if (label) label->SetColor(selected ? kSelectedColour : kPlainColour);
}

void LanguageItem::HandlePointerClick(engine::PointerEventData& e) {
    if (e.button != 0) return;
    if (Visitor::Audio) Visitor::Audio->Sound().Play(kClickSound, false, "");
    // Tested after the sound, so clicking the current language still clicks audibly but posts
    // nothing.
    if (isSelected) return;
    // Stored before the event is posted, because SelectChanged reads this value back.
    if (auto user = Visitor::UserData()) user->SetLanguageId(static_cast<int>(languageId));
    Visitor::EventCenter().PostEvent(EventConst::LanguageChanged);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LanguageItem, "Brinmor4.LanguageItem") {
    t.Base<VyrGame::BaseObject>();
    t.Field("languageId", &Brinmor4::LanguageItem::languageId);
    t.Field("bg", &Brinmor4::LanguageItem::bg);
    t.Field("selectedBg", &Brinmor4::LanguageItem::selectedBg);
    t.Field("label", &Brinmor4::LanguageItem::label);
    t.Field("fontSize", &Brinmor4::LanguageItem::fontSize);
}
