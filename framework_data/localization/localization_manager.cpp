/*
 * Keeps one text table for a primary and one for a secondary language and decides which file each
 * is filled from. Init and the two Change calls go through Switch, which settles the language id,
 * skips the load when the slot already holds it, and otherwise fills the table from the file named
 * in the language table. The callers post CHANGED after switching, so listeners read the new
 * texts. Text lookups go straight to the two tables.
 */
#include "framework_data/localization/localization_manager.h"

#include "engine/log/log.h"
#include "engine/platform/system_info.h"

namespace VyrGame {

LocalizationManager::LocalizationManager()
    : _primaryLocalizeData(std::make_unique<LocalizationCfg>()),
      _secondaryLocalizeData(std::make_unique<LocalizationCfg>()) {}

LocalizationManager& LocalizationManager::Instance() {
    if (!_instance) _instance = std::make_unique<LocalizationManager>();
    return *_instance;
}

void LocalizationManager::Internal_ResetInstance() {
    // Both singletons go together, because the manager picks its files by the rows of the language
    // table. A reference from an earlier Instance() call is dead afterwards.
    _instance.reset();
    VyrGame::LanguageCfg::Internal_ResetInstance();
}

void LocalizationManager::Init(LanguageId primaryLanguage, LanguageId secondaryLanguage,
                               LanguageId preferDefaultLanguage) {
    if (_isInit) return;
    engine::Log::Info("[LocalizationManager]初始化：primaryLanguage=" + LanguageIdName(primaryLanguage) +
                          " secondaryLanguage=" + LanguageIdName(secondaryLanguage) +
                          " preferDefaultLanguage=" + LanguageIdName(preferDefaultLanguage),
                      "LocalizationManager");
    _isInit = true;
    // Stored before the first Switch, because a primary language of None is resolved through
    // DefaultLanguage, which reads this field.
    _preferDefaultLanguageId = preferDefaultLanguage;
    Switch(_primaryLanguageId, *_primaryLocalizeData, primaryLanguage);
    // None means no secondary language here, whereas ChangeSecondaryLanguage(None) goes on to
    // Switch and takes the default language.
    if (secondaryLanguage != LanguageId::None) {
        Switch(_secondaryLanguageId, *_secondaryLocalizeData, secondaryLanguage);
    }
    DispatchEvent(CHANGED);
}

void LocalizationManager::ChangeLanguage(LanguageId languageId) {
    if (!_isInit) return;
    Switch(_primaryLanguageId, *_primaryLocalizeData, languageId);
    DispatchEvent(CHANGED);
}

void LocalizationManager::ChangeSecondaryLanguage(LanguageId languageId) {
    if (!_isInit) return;
    Switch(_secondaryLanguageId, *_secondaryLocalizeData, languageId);
    DispatchEvent(CHANGED);
}

void LocalizationManager::Reload() {
    if (!_isInit) return;
    // Loads directly, since Switch would return early for a language already held.
    _primaryLocalizeData->LoadFile(FileOf(GetLanguageConfig(_primaryLanguageId)));
    if (_secondaryLanguageId != LanguageId::None) {
        _secondaryLocalizeData->LoadFile(FileOf(GetLanguageConfig(_secondaryLanguageId)));
    }
}

void LocalizationManager::Switch(LanguageId& slot, LocalizationCfg& table, LanguageId languageId) {
    // None is resolved before the comparison, so with French held and French as the default, a
    // switch to None loads nothing.
    if (languageId == LanguageId::None) languageId = DefaultLanguage();
    if (languageId == slot) return;
    slot = languageId;
    table.LoadFile(FileOf(GetLanguageConfig(languageId)));
}

std::optional<std::string> LocalizationManager::GetLocalization(std::string_view id) const {
    return _primaryLocalizeData->GetText(id);
}

std::optional<std::string> LocalizationManager::GetSecondaryLocalization(std::string_view id) const {
    return _secondaryLocalizeData->GetText(id);
}

LanguageVO LocalizationManager::GetLanguageConfig(LanguageId id) {
    auto& table = LanguageCfg();
    LanguageVO vo = table.GetLanguageData(id);
    return vo.inited ? vo : table.GetFirstLanguage();
}

std::unique_ptr<LocalizationCfg> LocalizationManager::Internal_CreateLocalizationCfg(LanguageId languageId) {
    return std::make_unique<LocalizationCfg>(FileOf(GetLanguageConfig(languageId)));
}

LocalizationCfg& LocalizationManager::PrimaryLocalizeCfg() {
    EnsureInitInEditor();
    return *_primaryLocalizeData;
}

LanguageId LocalizationManager::DeviceLanguage() {
    const auto system = engine::SystemInfo::Language();
    if (system == engine::SystemLanguage::ChineseSimplified) return LanguageId::Chinese;
    if (system == engine::SystemLanguage::Unknown) return LanguageId::None;
    // The cast relies on both enums using the same numbers; simplified Chinese is the exception
    // handled above, 40 there and 6 in LanguageId.
    return static_cast<LanguageId>(static_cast<int>(system));
}

LanguageId LocalizationManager::DefaultLanguage() const {
    auto& table = LanguageCfg();
    const LanguageId device = DeviceLanguage();
    if (table.HasLanguage(device)) return device;
    if (table.HasLanguage(_preferDefaultLanguageId)) return _preferDefaultLanguageId;
    return table.DefaultLanguage();
}

}  // namespace VyrGame
