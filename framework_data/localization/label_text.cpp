#include "framework_data/localization/label_text.h"

#include <utility>

#include "framework_data/localization/arabic_tool.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

bool ArabicLabelLayout() {
    // The saved setting decides, not the manager's current language.
    auto userData = Visitor::UserData();
    return userData && userData->LanguageId() == static_cast<int>(LanguageId::Arabic);
}

void ShowLabelText(engine::MeshText& mesh, std::string text, engine::MeshTextHAlign alignment) {
    const bool arabic = ArabicLabelLayout();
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
