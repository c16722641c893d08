#pragma once
// The language table "Config/language": the languages the product ships, in
// file order, each naming the CSV resource (below "Config/") of its texts.
// Columns "id" (a LanguageId member name, also the row key), "file",
// "displayName". A row whose id names no member logs "语言id配置错误：" + id
// and stays in the table under its text with languageId None, so it never
// matches a language.

#include <string>

#include "framework_data/config/csv_config.h"
#include "framework_data/localization/language_id.h"

namespace VyrGame {

struct LanguageVO {
    // True for a row read from the table; false in the empty record.
    bool inited = false;
    std::string id;
    std::string file;
    std::string displayName;
    LanguageId languageId = LanguageId::None;
};

class LanguageCfg final : public CSVConfig<LanguageVO, LanguageCfg>, public IConfigView {
  public:
    static constexpr const char* kFileName = "Config/language";

    LanguageCfg();

    // The row keyed by the language's member name; the empty record when
    // none (None and numbers that name no member are never listed).
    LanguageVO GetLanguageData(LanguageId languageId) const;
    bool HasLanguage(LanguageId languageId) const;
    // The first row in file order; the empty record for an empty table.
    LanguageVO GetFirstLanguage();
    // The first row's language; English for an empty table.
    LanguageId DefaultLanguage();

  protected:
    LanguageVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override;
    // "{id}({file})".
    void OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const LanguageVO& vo) override;
};

}  // namespace VyrGame
