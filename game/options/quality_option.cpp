/*
 * Fills a drop-down with fixed names and selects the engine's level in it; nothing flows back from
 * the control to the engine. Enabling builds the list and subscribes to language changes, each of
 * which builds it again, and disabling ends the subscription. The level serves directly as the
 * index, so the order of the names must follow the engine's levels: 3 selects "High".
 */
#include "game/options/quality_option.h"

#include "engine/core/quality_settings.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/localization/localization_manager.h"

namespace Brinmor4 {

using VyrGame::LocalizationManager;

const std::vector<std::string>& QualityOption::EntryNames() {
    static const std::vector<std::string> kNames = {"Very Low", "Low", "Medium", "High", "Very High"};
    return kNames;
}

void QualityOption::OnEnabled() {
    Build();
    // The flag keeps the subscription single, so one language change causes one rebuild.
    if (!_listening) {
        _listening = true;
        LocalizationManager::Instance().AddListener(LocalizationManager::CHANGED,
                                                    VyrGame::EventHandle<>(this, &QualityOption::OnLanguageChanged));
    }
}

void QualityOption::OnDisabled() {
    if (!_listening) return;
    _listening = false;
    LocalizationManager::Instance().RemoveListener(LocalizationManager::CHANGED,
                                                   VyrGame::EventHandle<>(this, &QualityOption::OnLanguageChanged));
}

void QualityOption::Build() {
    const int level = engine::QualitySettings::Level();
    // The level is logged before the drop-down is tested, so it appears even when none is set.
    engine::Log::Info("u1" + std::to_string(level), "QualityOption");
    if (!dropDown) return;
    dropDown->ClearOptions();
    dropDown->AddOptions(EntryNames());
    // One handler, however often the list is built.
    dropDown->onValueChanged.RemoveListener(ValueHandler());
    dropDown->onValueChanged.AddListener(ValueHandler());
    // Selecting without notifying keeps the build from looking like a player's choice.
    dropDown->SetValueWithoutNotify(level);
    dropDown->RefreshShownValue();
}

void QualityOption::OnLanguageChanged() {
    if (dropDown) dropDown->onValueChanged.RemoveListener(ValueHandler());
    Build();
}

void QualityOption::OnValueChanged(int index) {
    // A choice is shown but not applied: the level stays where it is.
    (void)index;
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::QualityOption, "Brinmor4.QualityOption") {
    t.Base<engine::Component>();
    t.Field("dropDown", &Brinmor4::QualityOption::dropDown);
    t.Field("label", &Brinmor4::QualityOption::label);
}
