/*
 * Checks labels on UI, world and mesh texts, and the pickers that change the saved language.
 * Objects are mostly built inactive, so that a test can set the label's fields before activation
 * triggers the first localization. Language switches go either through the manager or through the
 * user data; the Arabic layout tests need the second way, because that layout follows the saved
 * language. Font modules need one frame step before a label can use them.
 */
#include "framework_data/localization/localization_label.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/render/material.h"
#include "engine/render/world_text.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text.h"
#include "framework/core/visitor.h"
#include "framework/media/auto_fix_size.h"
#include "framework_data/localization/arabic_tool.h"
#include "framework_data/localization/font_module.h"
#include "framework_data/localization/font_module_for_pro.h"
#include "framework_data/localization/language_id_ctrl.h"
#include "framework_data/localization/testing/localization_fixture.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {
namespace {

using engine::LogLevel;
using engine::MeshTextHAlign;

// Lets the font tables below name a font by path alone; the checks then compare fontRef().path.
engine::AssetRef<engine::FontAsset> FontPath(const char* path) {
    return {path};
}

// Holds the pieces the running test works on. Each helper sets label and the pointer of its own
// text kind, so text stays null in a mesh test and mesh stays null in a UI test.
class LocalizationLabelTest : public testing::LocalizationTest {
  protected:
    // An inactive object with a UI text (or a mesh text) and a label; the
    // caller sets the label up and activates it.
    engine::SceneObject* MakeUiLabel(const char* key) {
        engine::SceneObject* o = &engine::RectTransform::Create("Label")->sceneObject();
        // Deactivated before the components are added, so that the label does not localize before
        // its key is set.
        o->SetActive(false);
        text = o->AddComponent<engine::Text>();
        label = o->AddComponent<LocalizationLabel>();
        label->key = key;
        return o;
    }
    engine::SceneObject* MakeMeshLabel(const char* key) {
        engine::SceneObject* o = engine::SceneObject::Create("MeshLabel");
        o->SetActive(false);
        mesh = o->AddComponent<engine::MeshText>();
        label = o->AddComponent<LocalizationLabel>();
        label->key = key;
        return o;
    }
    // Shows from outside whether a label is subscribed to language switches.
    std::size_t Listeners() const {
        return LocalizationManager::Instance().ListenerCount(LocalizationManager::CHANGED);
    }

    engine::Text* text = nullptr;
    engine::MeshText* mesh = nullptr;
    LocalizationLabel* label = nullptr;
};

TEST_F(LocalizationLabelTest, AnEnabledLabelFollowsEveryLanguageSwitch) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    MakeUiLabel("1014")->SetActive(true);
    EXPECT_EQ(text->text(), "Quit the game?");
    // The label is the only listener in this test, so the count tells directly whether it is
    // subscribed.
    EXPECT_EQ(Listeners(), 1u);
    Manager().ChangeLanguage(LanguageId::Chinese);
    EXPECT_EQ(text->text(), "退出游戏？");
    EXPECT_EQ(label->CurrentText(), "退出游戏？");

    // Disabled it neither listens nor changes; enabled again it refreshes.
    label->SetEnabled(false);
    EXPECT_EQ(Listeners(), 0u);
    Manager().ChangeLanguage(LanguageId::French);
    EXPECT_EQ(text->text(), "退出游戏？");
    label->SetEnabled(true);
    EXPECT_EQ(text->text(), "Quitter le jeu ?");
}

// The order is the point here: activation comes before Init. The label does not subscribe at that
// moment, nor later when Init runs, so neither Init nor the switch to French replaces the authored
// text; the listener count of 0 shows why.
TEST_F(LocalizationLabelTest, ALabelEnabledBeforeInitKeepsItsAuthoredText) {
    MakeUiLabel("1014");
    text->SetText("authored");
    text->sceneObject().SetActive(true);
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    Manager().ChangeLanguage(LanguageId::French);
    EXPECT_EQ(text->text(), "authored");
    EXPECT_EQ(Listeners(), 0u);
}

TEST_F(LocalizationLabelTest, AKeylessLabelIgnoresSwitchesAndShowsWhatItIsGiven) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    MakeUiLabel("")->SetActive(true);
    // With an empty key there is nothing to refresh, so the label does not subscribe although it
    // is enabled and the manager is ready.
    EXPECT_EQ(Listeners(), 0u);
    label->ChangeLocalization("1101");
    EXPECT_EQ(text->text(), "Credits");
    // The key was not stored: a switch leaves the old language's text.
    Manager().ChangeLanguage(LanguageId::French);
    EXPECT_EQ(text->text(), "Credits");
    // An unknown key empties the label.
    label->ChangeLocalization("nope");
    EXPECT_EQ(text->text(), "");
}

TEST_F(LocalizationLabelTest, RichTagsAreExpandedBeforeShowing) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    MakeUiLabel("2001");
    // Set while the object is still inactive, so that the first text shown is already converted.
    label->useRichTag = true;
    text->sceneObject().SetActive(true);
    EXPECT_EQ(text->text(), "Press <color=#FFCC00>here</color> to start");
    // The conversion is part of ChangeText, so a key shown directly goes through it just like the
    // label's own key.
    label->ChangeLocalization("2002");
    EXPECT_EQ(text->text(), "<b>Bold</b> and Credits");
}

TEST_F(LocalizationLabelTest, UiLabelsTakeTheLanguageFontOfTheModule) {
    engine::SceneObject* holder = engine::SceneObject::Create("Fonts");
    // Kept inactive until the font fields are filled, so the module starts with complete data.
    holder->SetActive(false);
    auto* module = holder->AddComponent<FontModule>();
    module->defaultFontData.font = FontPath("Fonts/Default");
    // Chinese is listed twice on purpose: the module reports the duplicate, and the first entry is
    // the one used below.
    module->otherFontDatas = {{LanguageId::Chinese, FontPath("Fonts/Chinese")},
                              {LanguageId::Chinese, FontPath("Fonts/Other")}};
    holder->SetActive(true);
    EXPECT_EQ(FontModule::Instance(), nullptr);  // until its first frame
    Step(1);
    ASSERT_EQ(FontModule::Instance(), module);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Font重复!"));

    Manager().Init(LanguageId::Chinese, LanguageId::None, LanguageId::English);
    MakeUiLabel("1014")->SetActive(true);
    // An assertion that ends the test, since checking the path is pointless without a font.
    ASSERT_NE(text->font(), nullptr);
    EXPECT_EQ(text->fontRef().path, "Fonts/Chinese");  // the first Chinese entry won
    // English has no entry in otherFontDatas, so the module's default font is expected.
    Manager().ChangeLanguage(LanguageId::English);
    EXPECT_EQ(text->fontRef().path, "Fonts/Default");
}

// A world text takes the text, rich tags expanded, and the language's font,
// and is then drawn with that font's material; languages switch both.
TEST_F(LocalizationLabelTest, WorldTextLabelsTakeTheTextFontAndFontMaterial) {
    engine::SceneObject* holder = engine::SceneObject::Create("Fonts");
    auto* module = holder->AddComponent<FontModule>();
    module->defaultFontData.font = FontPath("Fonts/Default");
    module->otherFontDatas = {{LanguageId::Chinese, FontPath("Fonts/Chinese")}};
    // The step comes before the label is activated, because the module becomes the instance only
    // in its first frame.
    Step(1);
    ASSERT_EQ(FontModule::Instance(), module);

    Manager().Init(LanguageId::Chinese, LanguageId::None, LanguageId::English);
    engine::SceneObject* o = engine::SceneObject::Create("Sign");
    o->SetActive(false);
    auto* world = o->AddComponent<engine::WorldText>();
    label = o->AddComponent<LocalizationLabel>();
    label->key = "2001";
    label->useRichTag = true;
    o->SetActive(true);
    ASSERT_NE(world->font(), nullptr);
    EXPECT_EQ(world->fontRef().path, "Fonts/Chinese");
    // ASSERT ends the test on a wrong size; EXPECT would go on and read element 0 of a possibly
    // empty list.
    ASSERT_EQ(world->materials().size(), 1u);
    EXPECT_EQ(world->materials()[0], world->font()->material());
    EXPECT_EQ(world->materials()[0]->shaderName(), "Font");

    Manager().ChangeLanguage(LanguageId::English);
    EXPECT_EQ(world->text(), "Press <color=#FFCC00>here</color> to start");
    EXPECT_EQ(label->CurrentText(), world->text());
    EXPECT_EQ(world->fontRef().path, "Fonts/Default");
    ASSERT_EQ(world->materials().size(), 1u);
    // The expected material is read from the font now set, so font and material have to agree
    // after the switch too.
    EXPECT_EQ(world->materials()[0], world->font()->material());
}

TEST_F(LocalizationLabelTest, ArabicMeshLabelsAreShapedRightToLeftAndRightAligned) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    // Goes through the user data and not through ChangeLanguage, because the Arabic layout reads
    // the saved language. The next line checks that the manager followed.
    Visitor::UserData()->SetLanguageId(static_cast<int>(LanguageId::Arabic));
    ASSERT_EQ(Manager().CurrentLanguage(), LanguageId::Arabic);
    MakeMeshLabel("1101")->SetActive(true);
    EXPECT_EQ(mesh->text(), ArabicTool::GetFixedText("<b>سلام</b> 123"));
    // Pins the exact result, where the line above only ties the label to ArabicTool. The four
    // letters become three presentation forms, as lam and alef join into the ligature U+FEFC; the
    // digits 123 come out as 321 and the tags stay intact.
    EXPECT_EQ(mesh->text(), "<b>\uFEB3\uFEFC\uFEE1</b> 321");
    EXPECT_TRUE(mesh->isRightToLeft());
    EXPECT_EQ(mesh->horizontalAlignment(), MeshTextHAlign::Right);

    // Back in English the remembered alignment returns.
    Visitor::UserData()->SetLanguageId(static_cast<int>(LanguageId::English));
    EXPECT_EQ(mesh->text(), "Credits");
    EXPECT_FALSE(mesh->isRightToLeft());
    EXPECT_EQ(mesh->horizontalAlignment(), MeshTextHAlign::Left);
}

TEST_F(LocalizationLabelTest, ACentredArabicLabelStaysCentred) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    Visitor::UserData()->SetLanguageId(static_cast<int>(LanguageId::Arabic));
    engine::SceneObject* o = MakeMeshLabel("1014");
    // Set before activation, because the label remembers the alignment at its first text change
    // and applies that one from then on.
    mesh->SetHorizontalAlignment(MeshTextHAlign::Center);
    o->SetActive(true);
    EXPECT_EQ(mesh->horizontalAlignment(), MeshTextHAlign::Center);
    EXPECT_TRUE(mesh->isRightToLeft());
}

TEST_F(LocalizationLabelTest, MeshFontsSizesAndSpacingComeFromTheProModule) {
    engine::SceneObject* holder = engine::SceneObject::Create("Fonts");
    auto* module = holder->AddComponent<FontModuleForPro>();
    // Covers each fallback: French has three fonts, the first with two presets and the others with
    // none, Chinese has a single font, and English and Arabic have no entry.
    module->proFonts = {
        {LanguageId::French,
         {{FontPath("Fonts/A"), {"plain", "outline"}}, {FontPath("Fonts/B"), {}}, {FontPath("Fonts/C"), {}}}},
        {LanguageId::Chinese, {{FontPath("Fonts/Chinese"), {}}}},
    };
    Step(1);
    Manager().Init(LanguageId::French, LanguageId::None, LanguageId::English);
    engine::SceneObject* o = MakeMeshLabel("1014");
    label->fontIndex = 5;  // past the three fonts: the last one
    label->fontDatas = {{LanguageId::French, 30.0f, 5.0f}};
    // Differs from both the French entry (30) and the label's default (48), so the checks below
    // can only pass if the label set the size.
    mesh->SetFontSize(12.0f);
    o->SetActive(true);
    EXPECT_EQ(mesh->fontRef().path, "Fonts/C");
    EXPECT_FLOAT_EQ(mesh->fontSize(), 30.0f);
    EXPECT_FLOAT_EQ(mesh->lineSpacing(), 5.0f);

    // No size entry for Chinese: the label's default size and no spacing.
    Manager().ChangeLanguage(LanguageId::Chinese);
    // fontIndex is still 5, so the only Chinese font is taken as the last one.
    EXPECT_EQ(mesh->fontRef().path, "Fonts/Chinese");
    EXPECT_FLOAT_EQ(mesh->fontSize(), 48.0f);
    EXPECT_FLOAT_EQ(mesh->lineSpacing(), 0.0f);

    // No font entry for English: font, size and spacing stay.
    Manager().ChangeLanguage(LanguageId::English);
    // The text changes even though the module has no font for English.
    EXPECT_EQ(mesh->text(), "Quit the game?");
    EXPECT_EQ(mesh->fontRef().path, "Fonts/Chinese");
    EXPECT_FLOAT_EQ(mesh->fontSize(), 48.0f);

    const FontAssetData* french = module->GetFontByLanguage(LanguageId::French, 0);
    ASSERT_NE(french, nullptr);
    // Index 9 is past the two presets, so the last one is returned; the second font has no presets
    // and gives an empty name.
    EXPECT_EQ(FontModuleForPro::MaterialPresetAt(*french, 9), "outline");
    EXPECT_EQ(FontModuleForPro::MaterialPresetAt(*module->GetFontByLanguage(LanguageId::French, 1), 0), "");
    EXPECT_EQ(module->GetFontByLanguage(LanguageId::Arabic, 0), nullptr);
}

// Headless text at font size 10: 5 units per character, 12 per line.
TEST_F(LocalizationLabelTest, AutoFixWidthRefitsTheBoxAfterEveryTextChange) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    engine::RectTransform* box = engine::RectTransform::Create("FitLabel");
    engine::SceneObject* o = &box->sceneObject();
    o->SetActive(false);
    box->SetSizeDelta({200, 50});
    mesh = o->AddComponent<engine::MeshText>();
    mesh->SetFontSize(10);
    auto* fitter = o->AddComponent<engine::SizeFitter>();
    auto* fix = o->AddComponent<AutoFixSize>();
    // Connects the sizer to the mesh text and the fitter it works with before the object is
    // activated.
    fix->meshText = engine::Ref<engine::MeshText>(mesh);
    fix->fitter = engine::Ref<engine::SizeFitter>(fitter);
    fix->originWidth = 40;
    fix->maxWidth = 80;
    fix->maxHeight = 100;
    label = o->AddComponent<LocalizationLabel>();
    label->key = "1101";
    label->autoFixWidth = true;

    o->SetActive(true);
    EXPECT_EQ(mesh->text(), "Credits");
    // "Credits" has 7 characters, so 7 * 5 = 35 stays below originWidth 40 and one line of 12 is
    // enough.
    EXPECT_EQ(box->rect().size(), engine::Vector2(35, 12));  // its preferred width
    label->ChangeLocalization("1014");
    EXPECT_EQ(mesh->text(), "Quit the game?");
    // "Quit the game?" has 14 characters and would need 14 * 5 = 70 on one line. At a width of 40
    // it breaks into "Quit the" and "game?", and two lines make 24.
    EXPECT_EQ(box->rect().size(), engine::Vector2(40, 24));  // wrapped at originWidth
    // ChangeLocalization did not store "1014", so the switch brings back the text of the label's
    // own key "1101".
    Manager().ChangeLanguage(LanguageId::Chinese);
    EXPECT_EQ(box->rect().size(), engine::Vector2(40, 12));  // the key's text, four wide characters

    // Switched off, a new text leaves the box as it is.
    label->autoFixWidth = false;
    // The explicit string_view selects the overload: a bare literal converts to an optional string
    // just as well, which would make the call ambiguous.
    label->ChangeText(std::string_view("a much longer text than before"));
    EXPECT_EQ(box->rect().size(), engine::Vector2(40, 12));
}

TEST_F(LocalizationLabelTest, AutoFixWidthWithoutAnAutoFixSizeIsLogged) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    engine::SceneObject* o = MakeMeshLabel("1101");
    label->autoFixWidth = true;
    // Created just before activation, since that is when the label sets its text and logs the
    // error.
    engine::LogCapture log;
    o->SetActive(true);
    // The missing AutoFixSize does not keep the text from showing, because the error is logged
    // after text and font are set.
    EXPECT_EQ(mesh->text(), "Credits");
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "LocalizationLabel: autoFixWidth is set but the object has no AutoFixSize"));
}

TEST_F(LocalizationLabelTest, LanguagePickersSetTheSavedLanguage) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    engine::SceneObject* o = engine::SceneObject::Create("Pickers");
    auto* ctrl = o->AddComponent<LanguageIdCtrl>();
    ctrl->languageName = LanguageIdCtrl::LanguageName::Arabic;
    ctrl->SetId();
    // 1 is Arabic's number in LanguageId; in the picker's own LanguageName enum it is 8.
    EXPECT_EQ(Visitor::UserData()->LanguageId(), 1);
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::Arabic);

    auto* panel = o->AddComponent<LanguagePanelTest>();
    // Arabic is at position 7 of the cycle: next is Korean, then it wraps to Chinese.
    panel->NextLanguage();
    // index was still 0 before the call, so reaching 8 shows that the cycle starts from the saved
    // language.
    EXPECT_EQ(panel->index, 8);
    EXPECT_EQ(Visitor::UserData()->LanguageId(), 23);
    panel->NextLanguage();
    EXPECT_EQ(panel->index, 0);
    EXPECT_EQ(Visitor::UserData()->LanguageId(), 6);
    // A saved language outside the cycle counts as its first position.
    Visitor::UserData()->SetLanguageId(static_cast<int>(LanguageId::Thai));
    panel->NextLanguage();
    // The first position is Chinese, so one step on from it gives the second entry, not Chinese
    // itself.
    EXPECT_EQ(Visitor::UserData()->LanguageId(), static_cast<int>(LanguageId::ChineseTraditional));
}

}  // namespace
}  // namespace VyrGame
