#pragma once
// LocalizationLabel: shows a localization key's text on the UI text, the
// world text or the mesh text of its object, in the current language, following language
// switches while enabled (LocalizeKeyTarget).
//
// ChangeText(text):
//   1. first call: remembers the mesh text's horizontal alignment;
//   2. useRichTag: the rich-tag conversion (none gives "");
//   3. a UI text takes the text and the language's font (FontModule);
//   4. else a world text does the same (and takes the font's material);
//   5. else a mesh text: in Arabic mode (the user's saved language is
//      Arabic) the text is shaped (ArabicTool) and drawn right to left,
//      aligned right unless the remembered alignment is centred; outside it
//      the remembered alignment returns. Then FontModuleForPro sets font,
//      size and spacing: the size and spacing of the fontDatas entry of the
//      current language, else defualtFontSize and 0. With autoFixWidth the
//      object's AutoFixSize then refits the box (an error line when the
//      object has none).
// ChangeLocalization(key) shows a key's text without storing the key.
// An unknown key shows an empty text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/mesh_text.h"
#include "framework_data/localization/localize_target.h"

namespace engine {
class Text;
class WorldText;
}

namespace VyrGame {

class AutoFixSize;

struct FontSizeData {
    LanguageId id = LanguageId::Chinese;
    float size = 48.0f;
    float lineSpacing = 0.0f;
};

class LocalizationLabel : public LocalizeKeyTarget {
  public:
    bool useRichTag = false;
    float defualtFontSize = 48.0f;
    int fontIndex = 0;
    int maIndex = 0;
    // Refits the box through the object's AutoFixSize after a mesh-text change.
    bool autoFixWidth = false;
    std::vector<FontSizeData> fontDatas;
    engine::MeshTextHAlign defualtHorizontalAlignment = engine::MeshTextHAlign::Left;

    void ChangeText(const std::optional<std::string>& text);
    void ChangeText(std::string_view text) { ChangeText(std::optional<std::string>(std::string(text))); }
    void ChangeLocalization(std::string_view key) { ChangeText(GetLocalizeText(key)); }
    // The UI text's text, else the world text's, else the mesh text's,
    // else "".
    std::string CurrentText();

  protected:
    void OnDoLocalizeHandle(const std::optional<std::string>& primaryText,
                            const std::optional<std::string>& secondaryText) override;

  private:
    engine::Text* Label();
    engine::WorldText* Text3d();
    engine::MeshText* Mesh();
    AutoFixSize* FixSizer();
    static bool IsArabicMode();

    engine::Ref<engine::Text> label;
    engine::Ref<engine::WorldText> text3d;
    engine::Ref<engine::MeshText> meshText;
    engine::Ref<AutoFixSize> autoFixSize;
    bool _initAlignment = false;
};

}  // namespace VyrGame
