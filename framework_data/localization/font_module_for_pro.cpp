/*
 * Chooses a mesh label's font by language and index, and its material by preset index. VerifyFont
 * does the whole job: it finds the font entry, loads the asset, then sets font, size, spacing and
 * material. All its early exits come before the first setter, so a failed lookup or load leaves
 * the label untouched. Preset materials live in a map shared by all calls.
 */
#include "framework_data/localization/font_module_for_pro.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/ui/mesh_text.h"

namespace VyrGame {

namespace {

// One shared material per preset name, so every label using a preset shares
// its material as they would share an asset.
std::shared_ptr<engine::Material> PresetMaterial(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Material>> materials;
    // Indexing adds an empty pointer for a new name, which the next line fills; later calls find
    // the same material.
    auto& material = materials[name];
    if (!material) material = std::make_shared<engine::Material>(name);
    return material;
}

}  // namespace

const FontAssetData* FontModuleForPro::GetFontByLanguage(LanguageId languageId, int index) const {
    for (const auto& entry : proFonts) {
        if (entry.id != languageId) continue;
        // The first entry of the language decides, even when its list is empty. This check also
        // keeps size() - 1 below from wrapping around.
        if (entry.datas.empty()) return nullptr;
        // Negative indexes become 0 before the conversion, since -1 as an unsigned number would be
        // huge and select the last font. With two fonts, -1 gives 0 and 9 gives 1.
        const std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
        return &entry.datas[std::min(at, entry.datas.size() - 1)];
    }
    return nullptr;
}

void FontModuleForPro::VerifyFont(engine::MeshText* text, int index, int maIndex, float fontSize,
                                  float lineSpacing, LanguageId languageID) {
    // The cast gives null both when no module is installed and when the installed one is a plain
    // FontModule.
    auto* module = dynamic_cast<FontModuleForPro*>(Instance());
    if (module == nullptr || text == nullptr) return;
    const FontAssetData* data = module->GetFontByLanguage(languageID, index);
    if (data == nullptr || data->asset.empty()) return;
    auto font = engine::LoadFontAsset(data->asset);
    if (!font) return;
    text->SetFont(std::move(font));
    text->SetFontSize(fontSize);
    text->SetLineSpacing(lineSpacing);
    const std::string preset = MaterialPresetAt(*data, maIndex);
    if (!preset.empty()) text->SetFontMaterial(PresetMaterial(preset));
}

std::string FontModuleForPro::MaterialPresetAt(const FontAssetData& data, int maIndex) {
    if (data.materialPreset.empty()) return std::string();
    // The index is limited at both ends as for fonts: of two presets, 9 picks the second and -1
    // the first.
    const std::size_t at = maIndex < 0 ? 0 : static_cast<std::size_t>(maIndex);
    return data.materialPreset[std::min(at, data.materialPreset.size() - 1)];
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::FontAssetData, "VyrGame.FontAssetData") {
    t.Field("asset", &VyrGame::FontAssetData::asset);
    t.Field("materialPreset", &VyrGame::FontAssetData::materialPreset);
}

ENGINE_REFLECT(VyrGame::FontDataForPro, "VyrGame.FontDataForPro") {
    t.Field("id", &VyrGame::FontDataForPro::id);
    t.Field("datas", &VyrGame::FontDataForPro::datas);
}

ENGINE_REFLECT(VyrGame::FontModuleForPro, "VyrGame.FontModuleForPro") {
    t.Base<VyrGame::FontModule>();
    t.Field("proFonts", &VyrGame::FontModuleForPro::proFonts);
}
