/*
 * Puts a localized or directly given text on the text component its object carries and applies the
 * current language's font. Language switches arrive through OnDoLocalizeHandle and meet direct
 * calls in ChangeText, which converts rich tags if asked and then serves the first component
 * found: UI text, world text, mesh text. Only the mesh branch deals with alignment, size, spacing
 * and box fitting. Component references are looked up on first use and kept.
 */
#include "framework_data/localization/localization_label.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "framework/core/visitor.h"
#include "framework/media/auto_fix_size.h"
#include "framework_data/localization/label_text.h"
#include "framework_data/localization/font_module.h"
#include "framework_data/localization/font_module_for_pro.h"
#include "framework_data/localization/rich_tag_manager.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

engine::Text* LocalizationLabel::Label() {
    // While nothing has been found the search is repeated on each call, so a component added later
    // is still picked up.
    if (!label) label = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    return label.get();
}

engine::WorldText* LocalizationLabel::Text3d() {
    if (!text3d) text3d = engine::Ref<engine::WorldText>(GetComponent<engine::WorldText>());
    return text3d.get();
}

engine::MeshText* LocalizationLabel::Mesh() {
    if (!meshText) meshText = engine::Ref<engine::MeshText>(GetComponent<engine::MeshText>());
    return meshText.get();
}

AutoFixSize* LocalizationLabel::FixSizer() {
    if (!autoFixSize) autoFixSize = engine::Ref<AutoFixSize>(GetComponent<AutoFixSize>());
    return autoFixSize.get();
}

bool LocalizationLabel::IsArabicMode() {
    return ArabicLabelLayout();
}

void LocalizationLabel::OnDoLocalizeHandle(const std::optional<std::string>& primaryText,
                                           const std::optional<std::string>&) {
    // The secondary language's text is not used as a substitute: without a primary text the label
    // becomes empty.
    ChangeText(primaryText);
}

void LocalizationLabel::ChangeText(const std::optional<std::string>& input) {
    // Has to happen before ShowLabelText can mirror the label: read afterwards, a left-aligned
    // Arabic label would yield Right and stay there after a switch to English. An alignment set on
    // the mesh later is not picked up.
    if (!_initAlignment) {
        if (engine::MeshText* mesh = Mesh()) defualtHorizontalAlignment = mesh->horizontalAlignment();
        _initAlignment = true;
    }
    std::string text = input.value_or(std::string());
    if (useRichTag) {
        RichTagManager* tags = Visitor::RichTag();
        text = (tags != nullptr ? *tags : RichTagManager::Instance()).CovertText(input);
    }
    const LanguageId language = CurrentLanguage();
    if (engine::Text* ui = Label()) {
        ui->SetText(std::move(text));
        FontModule::VerifyFont(ui, language);
        return;
    }
    if (engine::WorldText* world = Text3d()) {
        world->SetText(std::move(text));
        FontModule::VerifyFont(world, language);
        return;
    }
    engine::MeshText* mesh = Mesh();
    if (mesh == nullptr) return;
    ShowLabelText(*mesh, std::move(text), defualtHorizontalAlignment);
    // Used when no entry matches; the first matching entry wins. With the single entry {French,
    // 30, 5}, French gives 30 and 5, while Chinese gives defualtFontSize and 0.
    float size = defualtFontSize;
    float spacing = 0.0f;
    for (const auto& data : fontDatas) {
        if (data.id == language) {
            size = data.size;
            spacing = data.lineSpacing;
            break;
        }
    }
    FontModuleForPro::VerifyFont(mesh, fontIndex, maIndex, size, spacing, language);
    if (!autoFixWidth) return;
    // Comes last because the fit depends on the text, font, size and spacing set above.
    if (AutoFixSize* fix = FixSizer()) {
        fix->FixSize();
    } else {
        engine::Log::Error("LocalizationLabel: autoFixWidth is set but the object has no AutoFixSize",
                           sceneObject().name());
    }
}

// Asks the components in the order ChangeText serves them, so it reads the one that was written.
std::string LocalizationLabel::CurrentText() {
    if (engine::Text* ui = Label()) return ui->text();
    if (engine::WorldText* world = Text3d()) return world->text();
    if (engine::MeshText* mesh = Mesh()) return mesh->text();
    return std::string();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::FontSizeData, "VyrGame.FontSizeData") {
    t.Field("id", &VyrGame::FontSizeData::id);
    t.Field("size", &VyrGame::FontSizeData::size);
    t.Field("lineSpacing", &VyrGame::FontSizeData::lineSpacing);
}

// defualtHorizontalAlignment is not listed, as ChangeText fills it from the mesh.
ENGINE_REFLECT(VyrGame::LocalizationLabel, "VyrGame.LocalizationLabel") {
    t.Base<VyrGame::LocalizeKeyTarget>();
    t.Field("useRichTag", &VyrGame::LocalizationLabel::useRichTag);
    t.Field("defualtFontSize", &VyrGame::LocalizationLabel::defualtFontSize);
    t.Field("fontIndex", &VyrGame::LocalizationLabel::fontIndex);
    t.Field("maIndex", &VyrGame::LocalizationLabel::maIndex);
    t.Field("autoFixWidth", &VyrGame::LocalizationLabel::autoFixWidth);
    t.Field("fontDatas", &VyrGame::LocalizationLabel::fontDatas);
}
