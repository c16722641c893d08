/*
 * Lets a component refresh its text when the language changes. OnEnabled subscribes to the
 * manager's CHANGED and refreshes; each later post runs OnLanguageChanged, which calls the virtual
 * OnLocalizeUpdateHandle. The keyed subclass fetches both texts there and passes them to
 * OnDoLocalizeHandle, so a concrete component only decides what to do with them.
 */
#include "framework_data/localization/localize_target.h"

#include "engine/reflect/type_registry.h"
#include "framework_data/localization/localization_manager.h"

namespace VyrGame {

std::optional<std::string> LocalizeTarget::GetLocalizeText(std::string_view key) {
    return LocalizationManager::Instance().GetLocalization(key);
}

LanguageId LocalizeTarget::CurrentLanguage() {
    return LocalizationManager::Instance().CurrentLanguage();
}
LanguageId LocalizeTarget::SecondaryLanguage() {
    return LocalizationManager::Instance().SecondaryLanguage();
}

void LocalizeTarget::OnEnabled() {
    BaseObject::OnEnabled();
    if (!LocalizationManager::Instance().IsInit()) return;
    OnAddListenerHandle();
    // A language change posted while the target was disabled was not heard, so this refresh
    // catches up with it.
    OnLocalizeUpdateHandle();
}

void LocalizeTarget::OnDisabled() {
    BaseObject::OnDisabled();
    if (!LocalizationManager::Instance().IsInit()) return;
    OnRemoveListenerHandle();
}

void LocalizeTarget::OnAddListenerHandle() {
    LocalizationManager::Instance().AddListener(LocalizationManager::CHANGED,
                                                EventHandle<>(this, &LocalizeTarget::OnLanguageChanged));
}

void LocalizeTarget::OnRemoveListenerHandle() {
    // Names the same object and method as OnAddListenerHandle, so that it matches that
    // subscription.
    LocalizationManager::Instance().RemoveListener(LocalizationManager::CHANGED,
                                                   EventHandle<>(this, &LocalizeTarget::OnLanguageChanged));
}

void LocalizeKeyTarget::OnAddListenerHandle() {
    // The key is tested at enabling, so a key first given later through ChangeKey brings no
    // subscription until the next enabling.
    if (!key.empty()) LocalizeTarget::OnAddListenerHandle();
}

void LocalizeKeyTarget::OnRemoveListenerHandle() {
    if (!key.empty()) LocalizeTarget::OnRemoveListenerHandle();
}

void LocalizeKeyTarget::OnLocalizeUpdateHandle() {
    if (key.empty()) return;
    auto& manager = LocalizationManager::Instance();
    // The secondary text has no value while no secondary language was chosen.
    OnDoLocalizeHandle(manager.GetLocalization(key), manager.GetSecondaryLocalization(key));
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::LocalizeTarget, "VyrGame.LocalizeTarget") {
    t.Base<VyrGame::BaseObject>();
}

ENGINE_REFLECT(VyrGame::LocalizeKeyTarget, "VyrGame.LocalizeKeyTarget") {
    t.Base<VyrGame::LocalizeTarget>();
    t.Field("key", &VyrGame::LocalizeKeyTarget::key);
}
