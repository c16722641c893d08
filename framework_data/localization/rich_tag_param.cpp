/*
 * Turns the values of rich-tag definitions into text and registers their types, so that settings
 * files can name them. A colour's text comes from its own fields, a localized one from
 * LocalizationManager at each call.
 */
#include "framework_data/localization/rich_tag_param.h"

#include "engine/reflect/type_registry.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/util/color_extension.h"

namespace VyrGame::RichTag {

std::optional<std::string> ColorData::ToString() const {
    switch (colorType) {
        case ColorType::ColorName:
            return colorSelection;
        case ColorType::ColorValue:
            // The values 1, 0.5, 0, 1 give "#FF8000FF".
            return "#" + ColorExtension::ToHex(colorValue);
    }
    // Reached for a number outside the enum, such as 7. The empty text makes CombineStartTag emit
    // the tag without a value.
    return std::string();
}

std::optional<std::string> LocalizeParam::ToString() const {
    // Nothing is kept here, so a language change shows in the next conversion.
    return LocalizationManager::Instance().GetLocalization(localizeId);
}

}  // namespace VyrGame::RichTag

// Registered although it has no fields: PolyRecord looks up its base type when reading and rejects
// the element if that is not found.
ENGINE_REFLECT(VyrGame::RichTag::IRichTagParam, "VyrGame.RichTag.IRichTagParam") {}

ENGINE_REFLECT(VyrGame::RichTag::StringData, "VyrGame.RichTag.StringData") {
    t.Base<VyrGame::RichTag::IRichTagParam>();
    t.Field("value", &VyrGame::RichTag::StringData::value);
}

ENGINE_REFLECT(VyrGame::RichTag::AlignData, "VyrGame.RichTag.AlignData") {
    t.Base<VyrGame::RichTag::IRichTagParam>();
    t.Field("value", &VyrGame::RichTag::AlignData::value);
}

ENGINE_REFLECT_ENUM(VyrGame::RichTag::ColorData::ColorType, "VyrGame.RichTag.ColorData.ColorType") {
    t.Value("ColorName", VyrGame::RichTag::ColorData::ColorType::ColorName);
    t.Value("ColorValue", VyrGame::RichTag::ColorData::ColorType::ColorValue);
}

ENGINE_REFLECT(VyrGame::RichTag::ColorData, "VyrGame.RichTag.ColorData") {
    t.Base<VyrGame::RichTag::IRichTagParam>();
    t.Field("colorType", &VyrGame::RichTag::ColorData::colorType);
    t.Field("colorSelection", &VyrGame::RichTag::ColorData::colorSelection);
    t.Field("colorValue", &VyrGame::RichTag::ColorData::colorValue);
}

ENGINE_REFLECT(VyrGame::RichTag::LocalizeParam, "VyrGame.RichTag.LocalizeParam") {
    t.Base<VyrGame::RichTag::IRichTagParam>();
    t.Field("localizeId", &VyrGame::RichTag::LocalizeParam::localizeId);
}
