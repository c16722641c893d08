/*
 * Loads one language's texts, finds them by key and builds the editor's dropdown from the same
 * rows. Rows enter through OnDecodeCSVHandle, which makes the id the key; FindText does the lookup
 * and GetText is its copying form. The dropdown is built once and kept until the parser resets,
 * when it is dropped so that a reloaded table does not show old captions.
 */
#include "framework_data/localization/localization_cfg.h"

#include <cctype>
#include <utility>

#include "engine/reflect/type_registry.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/localization/rich_tag_manager.h"

namespace VyrGame {

namespace {

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, and
    // bytes of UTF-8 text are negative where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first maxChar code points of text, then "..." when it was longer.
std::string Shorten(const std::string& text, int maxChar) {
    // Zero or less means no limit.
    if (maxChar <= 0) return text;
    std::size_t count = 0;
    for (auto it = engine::utf::CodePoints(text).begin(); it != engine::utf::CodePoints(text).end(); ++it) {
        // Cutting at the code point's byte offset keeps multi-byte characters whole. With maxChar
        // 3, "abcd" reaches this with count 3 and becomes "abc..."; "abc" ends the loop first and
        // stays uncut.
        if (count == static_cast<std::size_t>(maxChar)) return text.substr(0, it.byteOffset()) + "...";
        ++count;
    }
    return text;
}

}  // namespace

void LocalizeVO::RichTagPreview() {
    richText = RichTagManager::Instance().CovertText(text);
}

LocalizationCfg::LocalizationCfg(std::string fileName) : CSVConfig(std::move(fileName)) {
    LoadNow();
}

std::optional<std::string> LocalizationCfg::GetText(std::string_view key) const {
    const std::string* text = FindText(key);
    if (text == nullptr) return std::nullopt;
    return *text;
}

const std::string* LocalizationCfg::FindText(std::string_view key) const {
    if (key.empty()) return nullptr;
    auto row = csvData.GetDataBy(key);
    // The table keeps the row until its next reset, so the pointer stays valid.
    return row ? &row->text : nullptr;
}

const ValueDropdownList& LocalizationCfg::GetSelectionList(std::string_view filter, int maxChar) {
    if (_cacheSelectionList) return *_cacheSelectionList;
    ValueDropdownList list;
    for (const auto& row : GetConfigList()) {
        if (!filter.empty() && AsciiLower(row->text).find(filter) == std::string::npos &&
            AsciiLower(row->id).find(filter) == std::string::npos) {
            continue;
        }
        // Tags are removed before shortening, so no tag is cut in half and maxChar counts the id,
        // the parentheses and the plain text.
        std::string caption =
            row->id + "(" + engine::TextLayout::StripTags(row->text, engine::TagSet::Mesh) + ")";
        list.push_back({Shorten(caption, maxChar), row->id});
    }
    _cacheSelectionList = std::move(list);
    return *_cacheSelectionList;
}

ValueDropdownList LocalizationCfg::TextDropDownItems() {
    LocalizationCfg& table = LocalizationManager::Instance().PrimaryLocalizeCfg();
    // Returned as a copy, so the caller's list outlives a later reset of the table's cache.
    return table.GetSelectionList("", 0);
}

void LocalizationCfg::OnParserResetHandle() {
    CSVConfig::OnParserResetHandle();
    _cacheSelectionList.reset();
}

LocalizeVO LocalizationCfg::OnDecodeCSVHandle(const CSVLine& data, std::string& key) {
    LocalizeVO vo;
    vo.inited = true;
    vo.id = data.GetString("id");
    vo.text = data.GetString("text");
    key = vo.id;
    return vo;
}

void LocalizationCfg::OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const LocalizeVO& vo) {
    editorItem.displayName = vo.id + "(" + vo.text + ")";
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::LocalizeVO, "VyrGame.LocalizeVO") {
    t.Field("inited", &VyrGame::LocalizeVO::inited);
    t.Field("id", &VyrGame::LocalizeVO::id);
    t.Field("text", &VyrGame::LocalizeVO::text);
    t.Field("richText", &VyrGame::LocalizeVO::richText);
}
