/*
 * Picks a font for a language and applies it to labels and world texts. Initialisation indexes the
 * configured list into a map and publishes the module as the shared instance, which the static
 * VerifyFont overloads read. Before that, or when no font is found, they leave the text unchanged.
 */
#include "framework_data/localization/font_module.h"

#include "engine/render/world_text.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

namespace VyrGame {

void FontModule::OnInitHandle() {
    VyrModule::OnInitHandle();
    instance = engine::Ref<FontModule>(this);
    fontDatas.clear();
    for (const auto& data : otherFontDatas) {
        // emplace does not overwrite, so the first entry of a repeated language stays and the
        // later one is only logged.
        if (!fontDatas.emplace(data.languageId, data).second) engine::Log::Error("Font重复!", "FontModule");
    }
}

const FontModule::FontData& FontModule::GetFontData(LanguageId languageId) const {
    auto it = fontDatas.find(languageId);
    // The result refers to the map or to defaultFontData, so it must not be kept across another
    // initialisation, which clears the map.
    return it == fontDatas.end() ? defaultFontData : it->second;
}

std::shared_ptr<engine::FontAsset> FontModule::GetFontByLanguage(LanguageId languageId) const {
    const FontData& data = GetFontData(languageId);
    if (data.font.empty()) return nullptr;
    return engine::LoadFontAsset(data.font);
}

void FontModule::VerifyFont(engine::Text* label, LanguageId languageId) {
    FontModule* module = Instance();
    if (module == nullptr || label == nullptr) return;
    auto font = module->GetFontByLanguage(languageId);
    if (font && font != label->font()) label->SetFont(std::move(font));
}

void FontModule::VerifyFont(engine::WorldText* text, LanguageId languageId) {
    FontModule* module = Instance();
    if (module == nullptr || text == nullptr) return;
    auto font = module->GetFontByLanguage(languageId);
    if (!font || font == text->font()) return;
    // The material is read before the font pointer is moved away on the next line; in the other
    // order, font would be empty here.
    text->SetMaterials({font->material()});
    text->SetFont(std::move(font));
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::FontModule::FontData, "VyrGame.FontModule.FontData") {
    t.Field("languageId", &VyrGame::FontModule::FontData::languageId);
    t.Field("font", &VyrGame::FontModule::FontData::font);
}

// The language map is not registered, as it is rebuilt from otherFontDatas at initialisation.
ENGINE_REFLECT(VyrGame::FontModule, "VyrGame.FontModule") {
    t.Base<VyrGame::VyrModule>();
    t.Field("defaultFontData", &VyrGame::FontModule::defaultFontData);
    t.Field("otherFontDatas", &VyrGame::FontModule::otherFontDatas);
}
