/*
 * Hands localization to the rest of the program as callbacks for the service locator, the text
 * source and the user settings. The text lookup and the language changer fetch the manager when
 * they run, so after a reset they reach the new one.
 */
#include "framework_data/localization/localization_services.h"

#include <utility>

#include "framework/core/visitor.h"
#include "framework_data/config/localized_text_source.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/localization/rich_tag_manager.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

void RegisterLocalizationServices() {
    GameServiceFactories factories;
    factories.localization = [] { return &LocalizationManager::Instance(); };
    factories.richTag = [] { return &RichTagManager::Instance(); };
    Visitor::SetGameServiceFactories(std::move(factories));
    LocalizedTextSource::SetTextLookup([](std::string_view key) {
        const std::string* text = LocalizationManager::Instance().FindLocalization(key);
        // An unknown key becomes an empty string here, since the lookup returns a plain string.
        return text != nullptr ? *text : std::string();
    });
    LocalizedTextSource::SetTextDropdown([] { return LocalizationCfg::TextDropDownItems(); });
    // A language chosen in the user settings switches the texts at once.
    UserData::SetLanguageChanger(
        [](int id) { LocalizationManager::Instance().ChangeLanguage(static_cast<LanguageId>(id)); });
}

}  // namespace VyrGame
