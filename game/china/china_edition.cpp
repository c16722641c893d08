/*
 * Connects the game to the compliance layer and makes scene objects follow the edition flags.
 * Registration fills hooks that the flow and menu code can call, while the launcher and login
 * steps do nothing unless VersionData::InitAnti() holds. The switch components read their flag
 * when they are enabled, and the dimmer instead listens for busy changes from its first frame
 * until it is destroyed.
 */
#include "game/china/china_edition.h"

#include "compliance/net/publish_information.h"
#include "compliance/settings/anti_setting.h"
#include "compliance/system/anti_addiction_system.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/mesh_text.h"
#include "framework/core/visitor.h"
#include "framework/ui/view_manager.h"
#include "game/china/anti_addiction_view.h"
#include "game/flow/flow_screens.h"
#include "game/version_data.h"
#include "game/views/view_hooks.h"

namespace Brinmor4 {

using VyrGame::Visitor;

// The hooks look up the view manager and the system when called, not here, so registration does
// not need either to exist yet.
void RegisterChinaEdition() {
    FlowScreens::showAntiAddictionView = [] {
        if (Visitor::View) Visitor::View->ChangeView(AntiAddictionView::Instance());
    };
    FlowScreens::closeAntiAddictionView = [] {
        if (Visitor::View) Visitor::View->CloseView(AntiAddictionView::Instance());
    };
    ViewHooks::startAntiAddiction = [] {
        if (AntiAddictionSystem* system = AntiAddictionSystem::Instance()) system->StartSystem();
    };
}

void PostLaunchStatistic(engine::Component& host) {
    if (!VersionData::InitAnti()) return;
    AntiSetting* setting = AntiSetting::Instance();
    if (setting == nullptr) return;
    VyrGame::TrackingPointModule::TrackingPointModule::Init(&host, setting->projectName,
                                                            std::string(ChannelNameText(setting->channel)));
}

void InitAntiAddictionAtLogin() {
    if (!VersionData::InitAnti()) return;
    // The store is chosen before the system is fetched and started, so the choice is already in
    // place by then.
    AntiAddictionSystem::SetCustomSaveFile(nullptr);
    if (AntiAddictionSystem* system = AntiAddictionSystem::Instance()) system->InitSystem(nullptr, "");
}

void PublishInfoCtrl::OnFirstFrame() {
    // The callback holds its own reference to the label and tests it, because the answer may
    // arrive after the label is gone. Until a number arrives the label keeps the text it had.
    engine::Ref<engine::MeshText> label = info;
    StartRoutine(PublishInformation::GetRequestData(PublishInformation::SendJson({"projectName", "PRISMHOLLOW"}),
                                                    [label](const std::string& number) {
                                                        if (label) label->SetText(number);
                                                    },
                                                    {}));
}

// With the flag off the object switches itself off as soon as it is enabled. The flag is read only
// at that moment, so a later change shows at the next enabling.
void HealthUICtrl::OnEnabled() { sceneObject().SetActive(VersionData::HealthMode()); }

void PrivacyUICtrl::OnEnabled() { sceneObject().SetActive(VersionData::PrivacyMode()); }

// Changes only the left side and writes the rest back as read, so it can share a grid with
// MenuGridOnPrivacy, which changes only the top.
void MenuGridOnHealth::OnEnabled() {
    if (!_group) return;
    auto p = _group->padding();
    p.left = VersionData::HealthMode() ? 0.0f : -30.0f;
    _group->SetPadding(p);
}

void MenuGridOnPrivacy::OnEnabled() {
    if (!_group) return;
    auto p = _group->padding();
    p.top = VersionData::PrivacyMode() ? 0.0f : 30.0f;
    _group->SetPadding(p);
}

void OptionGridOnChina::OnEnabled() {
    if (!_group) return;
    auto p = _group->padding();
    p.left = VersionData::IsChina() ? 360.0f : 0.0f;
    _group->SetPadding(p);
}

}  // namespace Brinmor4

void ShowIfAddictionBusy::OnFirstFrame() {
    key_ = AntiAddictionSystem::OnBusyStateChanged.Add([this] { Apply(); });
    // The listener reports only later changes, so the present state is applied once by hand.
    Apply();
}

void ShowIfAddictionBusy::OnDestroyed() {
    // A key of 0 means never subscribed, as when the object is destroyed before its first frame.
    // Otherwise the listener must go, since it captures this object.
    if (key_ != 0) AntiAddictionSystem::OnBusyStateChanged.Remove(key_);
    key_ = 0;
}

void ShowIfAddictionBusy::Apply() {
    if (dark) dark->SetActive(AntiAddictionSystem::IsBusy());
}

// The registered names are plain strings, so renaming a class or member in code does not rename
// them here.
ENGINE_REFLECT(Brinmor4::PublishInfoCtrl, "Brinmor4.PublishInfoCtrl") { t.Field("info", &Brinmor4::PublishInfoCtrl::info); }
ENGINE_REFLECT(Brinmor4::HealthUICtrl, "Brinmor4.HealthUICtrl") {}
ENGINE_REFLECT(Brinmor4::PrivacyUICtrl, "Brinmor4.PrivacyUICtrl") {}
ENGINE_REFLECT(Brinmor4::MenuGridOnHealth, "Brinmor4.MenuGridOnHealth") { t.Field("_group", &Brinmor4::MenuGridOnHealth::_group); }
ENGINE_REFLECT(Brinmor4::MenuGridOnPrivacy, "Brinmor4.MenuGridOnPrivacy") { t.Field("_group", &Brinmor4::MenuGridOnPrivacy::_group); }
ENGINE_REFLECT(Brinmor4::OptionGridOnChina, "Brinmor4.OptionGridOnChina") { t.Field("_group", &Brinmor4::OptionGridOnChina::_group); }
// Registered without the Brinmor4 prefix because the class is declared outside that namespace.
ENGINE_REFLECT(ShowIfAddictionBusy, "ShowIfAddictionBusy") { t.Field("dark", &ShowIfAddictionBusy::dark); }
