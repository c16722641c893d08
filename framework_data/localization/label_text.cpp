#include "framework_data/localization/label_text.h"

#include <string_view>
#include <utility>

#include "engine/text/utf.h"

#include "framework_data/localization/arabic_tool.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

bool HoldsRightToLeftLetters(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = engine::utf::DecodeUtf8(text, pos);
        // Hebrew, Arabic, Syriac, Thaana, N'Ko and the Arabic extensions and
        // presentation forms.
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
    }
    return false;
}

bool ArabicLabelLayout() {
    // The saved setting decides, not the manager's current language.
    auto userData = Visitor::UserData();
    return userData && userData->LanguageId() == static_cast<int>(LanguageId::Arabic);
}

void ShowLabelText(engine::MeshText& mesh, std::string text, engine::MeshTextHAlign alignment) {
    // A text with no right-to-left letter (an address, a number) reads left
    // to right in every language: shaping would only reorder its runs.
    const bool arabic = ArabicLabelLayout() && HoldsRightToLeftLetters(text);
    if (arabic) text = ArabicTool::GetFixedText(text);
    mesh.SetText(std::move(text));
    mesh.SetRightToLeft(arabic);
    if (arabic && alignment != engine::MeshTextHAlign::Center) alignment = engine::MeshTextHAlign::Right;
    mesh.SetHorizontalAlignment(alignment);
}

engine::MeshTextHAlign LeftToRightAlignment(const engine::MeshText& mesh) {
    if (mesh.isRightToLeft() && mesh.horizontalAlignment() == engine::MeshTextHAlign::Right)
        return engine::MeshTextHAlign::Left;
    return mesh.horizontalAlignment();
}

}  // namespace VyrGame
