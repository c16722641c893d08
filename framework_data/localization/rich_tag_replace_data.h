#pragma once
// Replacements of rich-tag definitions: what an opening tag, and a closing or
// self-closing tag, of a custom tag become.
//
// GetResult(tag, param): a tag holding "/" anywhere gives OnEndRichText();
// otherwise the value is replaceValue when param is empty, else the entry of
// paramReplaceData named by param without its trailing "/" (exact key); a
// value found gives its text as the parameter (possibly none), otherwise
// param passes as it is; the result is OnStartRichText(parameter). None or ""
// leaves the tag as written.
//
// In settings files the elements are PolyRecord forms; MeshTextReplaceData's
// own tag name (separate from the base's replaceTag) is written
// "meshReplaceTag".

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework_data/localization/poly_record.h"
#include "framework_data/localization/rich_tag_param.h"

namespace VyrGame {

class BaseRichReplaceData {
  public:
    BaseRichReplaceData() = default;
    virtual ~BaseRichReplaceData() = default;

    std::string replaceTag;
    PolyRecord<RichTag::IRichTagParam> replaceValue;
    std::map<std::string, PolyRecord<RichTag::IRichTagParam>> paramReplaceData;

    virtual std::string CurrentTag() const { return replaceTag; }
    // Whether the editor offers the value and named-value fields.
    virtual bool CanReplaceValue() const { return true; }
    virtual bool CanReplaceParams() const { return true; }

    std::optional<std::string> GetResult(std::string_view tag, std::string_view param) const;
    std::optional<std::string> GetStartRichText(const std::optional<std::string>& tagParam) const {
        return OnStartRichText(tagParam);
    }
    std::optional<std::string> GetEndRichText() const { return OnEndRichText(); }
    // False without a current tag; else the tag without leading "/" equals it,
    // letter case ignored.
    bool IsMatch(std::string_view tag) const;
    // "<tag>" or "<tag=value>"; "</tag>".
    static std::string CombineStartTag(std::string_view tag, const std::optional<std::string>& value);
    static std::string CombineEndTag(std::string_view tag);

  protected:
    virtual std::optional<std::string> OnStartRichText(const std::optional<std::string>& tagParam) const = 0;
    virtual std::optional<std::string> OnEndRichText() const = 0;
    // The named value, or null.
    const RichTag::IRichTagParam* GetTagParamRich(std::string_view paramKey) const;
};

namespace RichTag {

// Fixed texts; the tag's value is ignored.
class StringReplaceData : public BaseRichReplaceData {
  public:
    std::string openingTags;
    std::string closingTags;
    bool CanReplaceValue() const override { return false; }
    bool CanReplaceParams() const override { return false; }

  protected:
    std::optional<std::string> OnStartRichText(const std::optional<std::string>& tagParam) const override;
    std::optional<std::string> OnEndRichText() const override;
};

// One of the mesh label's own tags, with the value passed on.
class MeshTextReplaceData : public BaseRichReplaceData {
  public:
    std::string replaceTag;

  protected:
    std::optional<std::string> OnStartRichText(const std::optional<std::string>& tagParam) const override;
    std::optional<std::string> OnEndRichText() const override;
};

// The current-language text of a key (an opening tag with a value gives the
// value's text instead).
class LocalizeReplaceData : public BaseRichReplaceData {
  public:
    std::string localizeId;

  protected:
    std::optional<std::string> OnStartRichText(const std::optional<std::string>& tagParam) const override;
    std::optional<std::string> OnEndRichText() const override;
};

}  // namespace RichTag
}  // namespace VyrGame
