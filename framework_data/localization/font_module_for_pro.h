#pragma once
// FontModuleForPro: a FontModule that also lists the mesh labels' fonts.
// A font's material presets are named ("plain", "outline"); the material a
// label gets for a preset is an engine::Material whose shader is that name,
// one shared material per name.

#include <string>
#include <vector>

#include "framework_data/localization/font_module.h"

namespace engine {
class MeshText;
}

namespace VyrGame {

struct FontAssetData {
    engine::AssetRef<engine::FontAsset> asset;
    std::vector<std::string> materialPreset;
};

struct FontDataForPro {
    LanguageId id = LanguageId::None;
    std::vector<FontAssetData> datas;
};

class FontModuleForPro : public FontModule {
  public:
    std::vector<FontDataForPro> proFonts;

    // Of the first entry of the language, the font at `index` (the last one
    // past the end); null when no entry has the language or it lists none.
    const FontAssetData* GetFontByLanguage(LanguageId languageId, int index) const;
    using FontModule::GetFontByLanguage;

    // With a FontModuleForPro installed and a font with an asset for the
    // language: sets the font, the size, the line spacing and the material
    // of the preset at maIndex (the last one past the end; the material is
    // left as it is when the font lists no preset). Otherwise nothing.
    static void VerifyFont(engine::MeshText* text, int index, int maIndex, float fontSize, float lineSpacing,
                           LanguageId languageID);
    // The preset name at maIndex (the last one past the end); "" when the
    // font lists none.
    static std::string MaterialPresetAt(const FontAssetData& data, int maIndex);
};

}  // namespace VyrGame
