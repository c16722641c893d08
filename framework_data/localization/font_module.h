#pragma once
// FontModule: the per-language fonts of UI labels, placed in a scene. At its
// first frame it becomes Instance() and files otherFontDatas by language (a
// language listed twice logs "Font重复!" and keeps its first entry); a
// language without an entry uses defaultFontData. FontModuleForPro adds the
// mesh labels' fonts: per language a list of font assets, each with its
// material presets.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/text/font_asset.h"
#include "framework/core/base_object.h"
#include "framework_data/localization/language_id.h"

namespace engine {
class Text;
class WorldText;
}

namespace VyrGame {

class FontModule : public VyrModule {
  public:
    struct FontData {
        LanguageId languageId = LanguageId::None;
        engine::AssetRef<engine::FontAsset> font;
    };

    FontData defaultFontData;
    std::vector<FontData> otherFontDatas;

    // The module that initialised last; null until one has (or once it is
    // destroyed).
    static FontModule* Instance() { return instance.get(); }

    // The language's entry, else defaultFontData.
    const FontData& GetFontData(LanguageId languageId) const;
    // The entry's font; null when it names none.
    std::shared_ptr<engine::FontAsset> GetFontByLanguage(LanguageId languageId) const;

    // Gives the label the language's font when there is one and it differs.
    static void VerifyFont(engine::Text* label, LanguageId languageId);
    // The same for a world text, which is then drawn with the font's
    // material alone.
    static void VerifyFont(engine::WorldText* text, LanguageId languageId);

  protected:
    void OnInitHandle() override;

  private:
    static inline engine::Ref<FontModule> instance;
    std::map<LanguageId, FontData> fontDatas;
};

}  // namespace VyrGame
