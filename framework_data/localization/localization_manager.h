#pragma once
// LocalizationManager: the current (primary) and an optional secondary
// language, each with one text table, and the texts of string keys in the
// current language. Reached through Visitor::Localization() or Instance().
//
//   Init(primary, secondary, preferDefault)   first call only; switches the
//       primary language (and the secondary one unless None), then posts
//       "CHANGED" on the manager's own dispatcher.
//   ChangeLanguage / ChangeSecondaryLanguage  ignored before Init; after it
//       switch and post "CHANGED", also when the language stays the same.
//   GetLocalization(key)   the primary text; none for an empty or unknown key
//       (no fallback to another language or to the key).
//
// A switch to None takes DefaultLanguage; a switch to the language already
// held reloads nothing; otherwise the slot's table reloads in place from
// "Config/" + the language's file (GetLanguageConfig: a language the language
// table lacks reads the first listed language's file but still becomes the
// current id). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/event_dispatcher.h"
#include "framework_data/localization/language_cfg.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/localization/localization_cfg.h"

namespace VyrGame {

class LocalizationManager : public EventDispatcher {
  public:
    static constexpr std::string_view CHANGED = "CHANGED";

    LocalizationManager();

    static LocalizationManager& Instance();
    // Drops the manager and the language table, so the next use starts
    // afresh (tests).
    static void Internal_ResetInstance();

    void Init(LanguageId primaryLanguage, LanguageId secondaryLanguage, LanguageId preferDefaultLanguage);
    void ChangeLanguage(LanguageId languageId);
    void ChangeSecondaryLanguage(LanguageId languageId);
    // Reloads the loaded tables from their files, without posting.
    void Reload();

    std::optional<std::string> GetLocalization(std::string_view id) const;
    std::optional<std::string> GetSecondaryLocalization(std::string_view id) const;
    // The primary text without a copy (valid until the next switch or
    // reload); null for an empty or unknown key.
    const std::string* FindLocalization(std::string_view id) const {
        return _primaryLocalizeData->FindText(id);
    }

    // The language's row, else the table's first row, else the empty record.
    LanguageVO GetLanguageConfig(LanguageId id);
    // A new table of the language's texts, owned by the caller.
    std::unique_ptr<LocalizationCfg> Internal_CreateLocalizationCfg(LanguageId languageId);
    // Editor tools only; the running game has no editor mode, so nothing.
    void EnsureInitInEditor() {}

    LocalizationCfg& PrimaryLocalizeCfg();
    LocalizationCfg& SecondaryLocalizeCfg() { return *_secondaryLocalizeData; }
    static VyrGame::LanguageCfg& LanguageCfg() { return VyrGame::LanguageCfg::Instance(); }
    // The system language as a LanguageId (simplified Chinese counts as
    // Chinese, Unknown as None).
    static LanguageId DeviceLanguage();
    // First listed of: the device language, the preferred default (None
    // before Init); else the first row's language; else English.
    LanguageId DefaultLanguage() const;
    LanguageId CurrentLanguage() const { return _primaryLanguageId; }
    LanguageId SecondaryLanguage() const { return _secondaryLanguageId; }
    bool IsInit() const { return _isInit; }

  private:
    void Switch(LanguageId& slot, LocalizationCfg& table, LanguageId languageId);
    static std::string FileOf(const LanguageVO& vo) { return "Config/" + vo.file; }

    static inline std::unique_ptr<LocalizationManager> _instance;

    std::unique_ptr<LocalizationCfg> _primaryLocalizeData;
    std::unique_ptr<LocalizationCfg> _secondaryLocalizeData;
    bool _isInit = false;
    LanguageId _primaryLanguageId = LanguageId::None;
    LanguageId _secondaryLanguageId = LanguageId::None;
    LanguageId _preferDefaultLanguageId = LanguageId::None;
};

}  // namespace VyrGame
