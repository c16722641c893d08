#pragma once
// Values of rich-tag definitions (RichTagSettings): a value's text is what a
// replacement puts into the tag it emits.

#include <optional>
#include <string>

#include "engine/math/color.h"

namespace VyrGame::RichTag {

class IRichTagParam {
  public:
    virtual ~IRichTagParam() = default;
    // The value's text; none when there is none (an unknown localization key).
    virtual std::optional<std::string> ToString() const = 0;
};

class StringData : public IRichTagParam {
  public:
    std::string value;
    std::optional<std::string> ToString() const override { return value; }
};

// An alignment name: "left", "center" or "right".
class AlignData : public IRichTagParam {
  public:
    std::string value;
    std::optional<std::string> ToString() const override { return value; }
};

class ColorData : public IRichTagParam {
  public:
    enum class ColorType { ColorName = 0, ColorValue = 1 };
    ColorType colorType = ColorType::ColorName;
    // A colour name ("red").
    std::string colorSelection;
    engine::Color colorValue{1, 1, 1, 1};
    // colorSelection for a name; "#RRGGBBAA" for a value; "" for any other
    // type number.
    std::optional<std::string> ToString() const override;
};

// The current-language text of a localization key.
class LocalizeParam : public IRichTagParam {
  public:
    std::string localizeId;
    std::optional<std::string> ToString() const override;
};

}  // namespace VyrGame::RichTag
