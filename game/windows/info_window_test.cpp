/*
 * Opens the information dialog through ViewExt::OpenInfo and checks what its label shows and what
 * closes it. Show waits until the window is up; tests that show a second text close the window and
 * step a frame in between. The language is switched through the user data while the dialog is
 * closed, so each show has to pick it up anew.
 */
#include "game/windows/info_window.h"

#include <gtest/gtest.h>

#include "engine/input/input_injector.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/arabic_tool.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/save/user_data.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/screens/view_ext.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class InfoWindowTest : public testing::GameScreenTest {
  protected:
    void Show(const std::string& content) {
        ViewExt::OpenInfo(*Visitor::Window, content, nullptr);
        ASSERT_TRUE(StepUntil([] { return InfoWindow::Instance()->IsShowed(); }));
    }
    bool Open() const { return Visitor::Window->IsOpened<InfoWindow>(); }
};

// The empty string is a case of its own: a valid parameter with no text must not be logged as an
// error.
TEST_F(InfoWindowTest, ShowsTheTextAsItIsWithoutLocalization) {
    // "1014" is a localization key of the table; the window must not look it up.
    for (const std::string content : {"support@brinmor4.example", "1014", ""}) {
        SCOPED_TRACE(content);
        Show(content);
        EXPECT_EQ(InfoWindow::Instance()->label->text(), content);
        InfoWindow::Instance()->Close(false);
        Step();
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(InfoWindowTest, InArabicTheTextIsShapedAndRightToLeftAndBackAgainAfterwards) {
    // The language is set through the user data below, so without it the test could not go on.
    ASSERT_NE(Visitor::UserData(), nullptr);
    const std::string content = "راسلنا 2024";
    struct Case {
        VyrGame::LanguageId language;
        std::string shown;
        bool rightToLeft;
    };
    // Arabic comes first on purpose: the English pass then proves that shaping, direction and
    // alignment are all undone on the same label.
    for (const Case& c : {Case{VyrGame::LanguageId::Arabic, VyrGame::ArabicTool::GetFixedText(content), true},
                          Case{VyrGame::LanguageId::English, content, false}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        Visitor::UserData()->SetLanguageId(static_cast<int>(c.language));
        Show(content);
        engine::MeshText* label = InfoWindow::Instance()->label.get();
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->isRightToLeft(), c.rightToLeft);
        // The template's label is aligned to the left: mirrored in Arabic only.
        EXPECT_EQ(label->horizontalAlignment(),
                  c.rightToLeft ? engine::MeshTextHAlign::Right : engine::MeshTextHAlign::Left);
        InfoWindow::Instance()->Close(false);
        Step();
    }
    // Guards the Arabic case: if shaping left this text unchanged, comparing the label with it
    // would prove nothing.
    EXPECT_NE(VyrGame::ArabicTool::GetFixedText(content), content);

    // An address holds no Arabic letter: in Arabic too it reads as written.
    Visitor::UserData()->SetLanguageId(static_cast<int>(VyrGame::LanguageId::Arabic));
    // The language alone does not turn the label around; the text needs Arabic letters for that.
    Show("Write to us: support@brinmor4.example");
    EXPECT_EQ(InfoWindow::Instance()->label->text(), "Write to us: support@brinmor4.example");
    EXPECT_FALSE(InfoWindow::Instance()->label->isRightToLeft());
}

TEST_F(InfoWindowTest, ATapOnTheBackdropClosesItEvenAfterTheFlagWasCleared) {
    Show("first");
    EXPECT_TRUE(InfoWindow::Instance()->CloseIfTouchOutside());
    // The corner lies outside the window, so this tap lands on the backdrop.
    engine::InputInjector::Tap(engine::Vector2(5.0f, 5.0f));
    ASSERT_TRUE(StepUntil([this] { return !Open(); }, 5));

    // Every show switches it on again.
    InfoWindow::Instance()->closeIfTouchOutside = false;
    Show("second");
    EXPECT_TRUE(InfoWindow::Instance()->CloseIfTouchOutside());
    // The second close calls the modal handler directly, so it depends on the flag alone and not
    // on where a tap lands.
    InfoWindow::Instance()->Internal_ClickModal();
    Step();
    EXPECT_FALSE(Open());
}

TEST_F(InfoWindowTest, ATapOnTheWindowItselfLeavesItOpen) {
    Show("text");
    // The label lies inside the window, so this tap must not count as one outside, although
    // closing on such taps is on.
    ASSERT_TRUE(engine::InputInjector::TapObject("Label"));
    Step(3);
    EXPECT_TRUE(Open());
}

TEST_F(InfoWindowTest, AShowWithoutItsParameterIsLoggedAndClearsTheLabel) {
    // Leaves a text in the label first; otherwise the empty label at the end could simply be one
    // that was never filled.
    Show("old text");
    InfoWindow::Instance()->Close(false);
    Step();
    Visitor::Window->Open(InfoWindow::Instance());
    ASSERT_TRUE(StepUntil([] { return InfoWindow::Instance()->IsShowed(); }));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "InfoWindow: shown without an InfoWindowParam"));
    EXPECT_EQ(InfoWindow::Instance()->label->text(), "");
}

}  // namespace
}  // namespace Brinmor4
