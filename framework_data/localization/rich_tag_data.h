#pragma once
// A rich-tag definition: the custom tag name it answers to and what it
// produces for a tag of that name.

#include <optional>
#include <string>
#include <string_view>

#include "framework_data/localization/poly_record.h"
#include "framework_data/localization/rich_tag_replace_data.h"

namespace VyrGame {

class BaseRichTagData {
  public:
    virtual ~BaseRichTagData() = default;

    std::string matchTag;

    // False for an empty matchTag; else the tag without "/" at either end
    // equals matchTag, letter case ignored (spaces count). So the opening,
    // closing and self-closing forms all match.
    bool IsMatchTag(std::string_view tag) const;
    std::optional<std::string> GetResult(std::string_view tag, std::string_view param) const {
        return OnGetResult(tag, param);
    }

  protected:
    virtual std::optional<std::string> OnGetResult(std::string_view tag, std::string_view param) const = 0;
};

class RichTagData : public BaseRichTagData {
  public:
    PolyRecord<BaseRichReplaceData> replaceData;

  protected:
    // The replacement's result; none without a replacement.
    std::optional<std::string> OnGetResult(std::string_view tag, std::string_view param) const override;
};

}  // namespace VyrGame
