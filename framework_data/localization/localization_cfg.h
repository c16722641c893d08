#pragma once
// One language's text table: columns "id" (the localization key) and
// "text" (may hold rich tags). The localization manager owns two of these
// and reloads them in place on every language switch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework_data/config/csv_config.h"
#include "framework_data/config/value_dropdown.h"

namespace VyrGame {

struct LocalizeVO {
    bool inited = false;
    std::string id;
    std::string text;
    // Editor preview of `text` after rich-tag conversion; empty at run time.
    std::string richText;

    // Fills richText with the rich-tag conversion of text (editor action).
    void RichTagPreview();
};

class LocalizationCfg final : public CSVConfig<LocalizeVO> {
  public:
    // An empty table.
    LocalizationCfg() = default;
    // Loads the file at once.
    explicit LocalizationCfg(std::string fileName);

    // The row's text; none for an empty or unknown key.
    std::optional<std::string> GetText(std::string_view key) const;
    // The row's text without a copy, valid until the next reload; null for
    // an empty or unknown key.
    const std::string* FindText(std::string_view key) const;

    // Editor dropdown of the rows in file order: caption "{id}({text})" with
    // the rich tags removed, cut to maxChar characters plus "..." when maxChar
    // is positive and the caption is longer; value id. A row is taken when the
    // filter is empty or the lower-cased text or id contains it. Built once and
    // cached until the next reset (a later filter is then ignored).
    const ValueDropdownList& GetSelectionList(std::string_view filter, int maxChar);
    // The primary table's full list (the editor's text dropdown).
    static ValueDropdownList TextDropDownItems();

  protected:
    void OnParserResetHandle() override;
    LocalizeVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override;
    // "{id}({text})".
    void OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const LocalizeVO& vo) override;

  private:
    std::optional<ValueDropdownList> _cacheSelectionList;
};

}  // namespace VyrGame
