/*
 * Chooses the text that takes the place of a custom tag. GetResult settles whether the tag opens
 * or closes and which value applies, then leaves the wording to the derived class through
 * OnStartRichText or OnEndRichText. The derived classes emit fixed strings, a rebuilt tag or a
 * localized text.
 */
#include "framework_data/localization/rich_tag_replace_data.h"

#include "engine/core/ascii_text.h"
#include "engine/json/json_records.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/localization/localization_manager.h"

namespace VyrGame {

std::optional<std::string> BaseRichReplaceData::GetResult(std::string_view tag,
                                                          std::string_view param) const {
    // Only the name is tested, not the value: "<warn/>" arrives as "warn/" and counts as closing,
    // while "<warn=soft/>" arrives as "warn" and counts as opening.
    if (tag.find('/') != std::string_view::npos) return OnEndRichText();
    const RichTag::IRichTagParam* value = nullptr;
    // The raw value loses its trailing "/" (a self-closing form) both for the
    // look-up and when it passes through unnamed.
    std::string_view raw = param;
    if (param.empty()) {
        value = replaceValue.get();
    } else {
        while (!raw.empty() && raw.back() == '/') raw.remove_suffix(1);
        value = GetTagParamRich(raw);
    }
    // A value that is found but has no text passes none on; the raw name does not step in for it.
    if (value != nullptr) return OnStartRichText(value->ToString());
    // Also reached with an empty param and no replaceValue; raw is then "", so a mesh tag comes
    // out without "=".
    return OnStartRichText(std::string(raw));
}

bool BaseRichReplaceData::IsMatch(std::string_view tag) const {
    const std::string current = CurrentTag();
    if (current.empty()) return false;
    while (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    return engine::EqualsIgnoreAsciiCase(tag, current);
}

std::string BaseRichReplaceData::CombineStartTag(std::string_view tag,
                                                 const std::optional<std::string>& value) {
    if (!value || value->empty()) return "<" + std::string(tag) + ">";
    return "<" + std::string(tag) + "=" + *value + ">";
}

std::string BaseRichReplaceData::CombineEndTag(std::string_view tag) {
    return "</" + std::string(tag) + ">";
}

const RichTag::IRichTagParam* BaseRichReplaceData::GetTagParamRich(std::string_view paramKey) const {
    // Letter case counts here, unlike in tag names: with only "soft" defined, "Soft" finds nothing
    // and passes through raw.
    auto it = paramReplaceData.find(std::string(paramKey));
    // An entry holding an empty record gives null too, the same as a missing key.
    return it == paramReplaceData.end() ? nullptr : it->second.get();
}

namespace RichTag {

std::optional<std::string> StringReplaceData::OnStartRichText(const std::optional<std::string>&) const {
    return openingTags;
}
std::optional<std::string> StringReplaceData::OnEndRichText() const {
    return closingTags;
}

std::optional<std::string> MeshTextReplaceData::OnStartRichText(
    const std::optional<std::string>& tagParam) const {
    // This class's replaceTag hides the base's member of that name. CurrentTag(), and so IsMatch,
    // still reads the base's.
    return CombineStartTag(replaceTag, tagParam);
}
std::optional<std::string> MeshTextReplaceData::OnEndRichText() const {
    return CombineEndTag(replaceTag);
}

std::optional<std::string> LocalizeReplaceData::OnStartRichText(
    const std::optional<std::string>& tagParam) const {
    // A named value without text also falls through to the definition's own key.
    if (tagParam && !tagParam->empty()) return tagParam;
    return LocalizationManager::Instance().GetLocalization(localizeId);
}
std::optional<std::string> LocalizeReplaceData::OnEndRichText() const {
    // Gives the same text as a plain opening tag, so a pair around "x" yields the text, "x" and
    // the text again.
    return LocalizationManager::Instance().GetLocalization(localizeId);
}

}  // namespace RichTag
}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseRichReplaceData, "VyrGame.BaseRichReplaceData") {
    t.Field("replaceTag", &VyrGame::BaseRichReplaceData::replaceTag);
    t.Field("replaceValue", &VyrGame::BaseRichReplaceData::replaceValue);
    t.Field("paramReplaceData", &VyrGame::BaseRichReplaceData::paramReplaceData);
}

ENGINE_REFLECT(VyrGame::RichTag::StringReplaceData, "VyrGame.RichTag.StringReplaceData") {
    t.Base<VyrGame::BaseRichReplaceData>();
    t.Field("openingTags", &VyrGame::RichTag::StringReplaceData::openingTags);
    t.Field("closingTags", &VyrGame::RichTag::StringReplaceData::closingTags);
}

ENGINE_REFLECT(VyrGame::RichTag::MeshTextReplaceData, "VyrGame.RichTag.MeshTextReplaceData") {
    t.Base<VyrGame::BaseRichReplaceData>();
    // Needs a name of its own, since the base already registers "replaceTag" for its separate
    // member.
    t.Field("meshReplaceTag", &VyrGame::RichTag::MeshTextReplaceData::replaceTag);
}

ENGINE_REFLECT(VyrGame::RichTag::LocalizeReplaceData, "VyrGame.RichTag.LocalizeReplaceData") {
    t.Base<VyrGame::BaseRichReplaceData>();
    t.Field("localizeId", &VyrGame::RichTag::LocalizeReplaceData::localizeId);
}
