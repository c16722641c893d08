/*
 * Compares a tag name with a definition's own and hands matching calls to its replacement, which
 * alone decides the text.
 */
#include "framework_data/localization/rich_tag_data.h"

#include "engine/core/ascii_text.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

bool BaseRichTagData::IsMatchTag(std::string_view tag) const {
    // A tag of slashes only strips down to "", which would otherwise equal an empty matchTag.
    if (matchTag.empty()) return false;
    while (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    while (!tag.empty() && tag.back() == '/') tag.remove_suffix(1);
    return engine::EqualsIgnoreAsciiCase(tag, matchTag);
}

std::optional<std::string> RichTagData::OnGetResult(std::string_view tag, std::string_view param) const {
    if (!replaceData) return std::nullopt;
    return replaceData->GetResult(tag, param);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseRichTagData, "VyrGame.BaseRichTagData") {
    t.Field("matchTag", &VyrGame::BaseRichTagData::matchTag);
}

ENGINE_REFLECT(VyrGame::RichTagData, "VyrGame.RichTagData") {
    // PolyRecord checks IsA against BaseRichTagData when reading; this base entry lets the type
    // pass.
    t.Base<VyrGame::BaseRichTagData>();
    t.Field("replaceData", &VyrGame::RichTagData::replaceData);
}
