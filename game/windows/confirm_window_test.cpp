/*
 * Drives the confirmation window the way the game does, through ViewExt::ShowConfirm, and checks
 * its text, its action and how it closes. Ask opens a question whose action raises `confirmed`; a
 * test then taps, presses or calls a click handler, steps some frames and reads the window and the
 * counter. The window is reached through Instance() throughout, so a test that asks twice has to
 * close the first question and step a frame before the second, because a show while it is open is
 * ignored.
 */
#include "game/windows/confirm_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/localization/localization_manager.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/screens/view_ext.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class ConfirmWindowTest : public testing::GameScreenTest {
  protected:
    // Asks `key` with an action that counts its runs; waits for the show.
    void Ask(const std::string& key, bool withMotion = false) {
        ViewExt::ShowConfirm(
            *Visitor::Window, key, [this] { ++confirmed; },
            withMotion ? std::make_shared<VyrGame::FadeUIMotion>() : nullptr);
        // The window does not count as shown right after the call, so frames are stepped until it
        // does. A failed ASSERT returns from Ask only, not from the test that called it.
        ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    }
    bool Open() const { return Visitor::Window->IsOpened<ConfirmWindow>(); }
    std::string Question() const { return ConfirmWindow::Instance()->contentLabel->CurrentText(); }
    // Gives the button object itself, so a test can press it without going through a tap at a
    // screen position.
    engine::Button* ButtonOf(const char* key) const {
        return ConfirmWindow::Instance()->GetComponent<VyrGame::ReferenceCollector>()->Get<engine::Button>(
            key);
    }

    // GoogleTest builds a new fixture for each test, so the count starts at 0 every time.
    int confirmed = 0;
};

TEST_F(ConfirmWindowTest, ShowsTheTextOfEachQuestionKey) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1010", "Quit the game?"},
        {"1012", "Start a new game? The saved game will be lost."},
        {"1014", "Back to the menu?"},
        {"1016", "Reset all progress?"},
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key);
        Ask(key);
        EXPECT_TRUE(Open());
        EXPECT_EQ(Question(), text);
        // Closing belongs to the loop as much as to the check: were the window still open, the
        // next key's show would be ignored and the old text compared.
        ConfirmWindow::Instance()->OnCancelBtnClick();
        Step();
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ConfirmWindowTest, NoLineOfTheQuestionStartsWithAPunctuationMark) {
    VyrGame::LocalizationManager::Instance().ChangeLanguage(VyrGame::LanguageId::Chinese);
    ASSERT_EQ(VyrGame::LocalizationManager::Instance().CurrentLanguage(), VyrGame::LanguageId::Chinese);
    // This must be the text behind key 3010, since it is measured here apart from the window. It
    // has 18 characters, the full stop included.
    const std::string text = "灯塔的老人每天晚上都数着海上的船只。";
    Ask("3010");
    auto* mesh = ConfirmWindow::Instance()->contentLabel->GetComponent<engine::MeshText>();
    // As the label wraps it, the full stop would stand alone on a line.
    const engine::MeshTextInfo plain = mesh->Measure(text);
    // These two checks prove that the case arises at all: 17 characters fit on the first line and
    // the mark is left alone on the second. If the label's width or font changed that, the test
    // would stop here instead of passing without having tested anything.
    ASSERT_EQ(plain.lineCount, 2);
    ASSERT_EQ(plain.lines[1].visibleCount, 1);

    // On the last line the processing nudges the size up until a character
    // goes down with the mark: 59 puts 16 characters on the first line.
    Step(20);
    EXPECT_EQ(mesh->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(mesh->fontSize(), 59.0f);
    ASSERT_EQ(mesh->lines().size(), 2u);
    // 18 characters less the 16 of the first line leave 2: the last character has moved down to
    // join the full stop.
    EXPECT_EQ(mesh->lines()[1].visibleCount, 2);

    // The next question starts from its own text, not from the re-broken one.
    ConfirmWindow::Instance()->OnCancelBtnClick();
    Step();
    VyrGame::LocalizationManager::Instance().ChangeLanguage(VyrGame::LanguageId::English);
    Ask("1010");
    Step(3);
    EXPECT_EQ(mesh->text(), "Quit the game?");
    // Back from 59: the size found for the Chinese question must not carry over to the next one.
    EXPECT_FLOAT_EQ(mesh->fontSize(), 56.0f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ConfirmWindowTest, TappingConfirmRunsTheActionOnceAndClosesWithTheMotion) {
    Ask("1014", true);
    // A tap by object name goes through the input path, unlike the direct handler calls in other
    // tests.
    ASSERT_TRUE(engine::InputInjector::TapObject("ConfirmBtn"));
    ASSERT_TRUE(StepUntil([this] { return confirmed > 0; }, 3));
    EXPECT_EQ(confirmed, 1);
    // The action is given up at the click, not at the end of the fade, and so the second press
    // below finds nothing to run.
    EXPECT_FALSE(ConfirmWindow::Instance()->HasConfirmAction());
    // Still fading out: a second click runs nothing and changes nothing.
    ASSERT_NE(ConfirmWindow::Instance()->Asset(), nullptr);
    EXPECT_TRUE(ConfirmWindow::Instance()->Asset()->activeInHierarchy());
    ButtonOf("ConfirmBtn")->Press();
    EXPECT_EQ(confirmed, 1);
    StepSeconds(0.5);
    EXPECT_FALSE(Open());
    // The closed window keeps its object and only deactivates it, which is why Asset() can still
    // be followed here.
    EXPECT_FALSE(ConfirmWindow::Instance()->Asset()->activeInHierarchy());
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ConfirmWindowTest, CancelAndTheBackKeyCloseWithoutTheActionTheBackdropDoesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They return
        // void, as ASSERT_TRUE needs inside a function.
        void (*act)();
        bool staysOpen;
    };
    const std::vector<Case> cases = {
        {"cancel tapped", [] { ASSERT_TRUE(engine::InputInjector::TapObject("CancelBtn")); }, false},
        {"back key", [] { engine::InputInjector::Back(); }, false},
        {"backdrop", [] { ConfirmWindow::Instance()->Internal_ClickModal(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ask("1012");
        c.act();
        StepSeconds(0.5);
        EXPECT_EQ(Open(), c.staysOpen);
        EXPECT_EQ(confirmed, 0);
        // The backdrop case leaves the window open, so it is cancelled by hand to let a following
        // case start from a closed window.
        if (Open()) ConfirmWindow::Instance()->OnCancelBtnClick();
        Step();
    }
}

TEST_F(ConfirmWindowTest, ABackdropTapOutsideTheWindowLeavesItOpen) {
    // Unlike the backdrop case above, which calls the modal handler directly, this sends a real
    // tap and so covers the hit test too.
    Ask("1012");
    // The window is 1200 x 700 in the middle; the corner is backdrop.
    engine::InputInjector::Tap(engine::Vector2(5.0f, 5.0f));
    StepSeconds(0.5);
    EXPECT_TRUE(Open());
    EXPECT_EQ(confirmed, 0);
}

TEST_F(ConfirmWindowTest, EachShowKeepsOnlyItsOwnAction) {
    Ask("1010");
    ConfirmWindow::Instance()->OnCancelBtnClick();
    Step();
    int second = 0;
    // The lambda refers to a local variable, so the question has to be answered before the test
    // returns.
    ViewExt::ShowConfirm(
        *Visitor::Window, "1016", [&second] { ++second; }, nullptr);
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    EXPECT_EQ(Question(), "Reset all progress?");
    ConfirmWindow::Instance()->OnConfirmBtnClick();
    // No frame is stepped in between: the action runs inside the click handler itself.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(confirmed, 0);  // the cancelled question's action is gone
}

TEST_F(ConfirmWindowTest, ConfirmingWithoutAnActionJustCloses) {
    // A null action becomes an empty std::function, and calling one throws, so the window has to
    // check for it before running it.
    ViewExt::ShowConfirm(*Visitor::Window, "1014", nullptr, nullptr);
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    ConfirmWindow::Instance()->OnConfirmBtnClick();
    Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Errors(), "");
}

TEST_F(ConfirmWindowTest, ShowingItAgainWhileOpenChangesNothing) {
    Ask("1014");
    int other = 0;
    // Both halves of this second show must be dropped together. Keeping the first text with the
    // second action would make the player confirm something other than what is asked.
    ViewExt::ShowConfirm(
        *Visitor::Window, "1010", [&other] { ++other; }, nullptr);
    Step();
    EXPECT_EQ(Question(), "Back to the menu?");
    ConfirmWindow::Instance()->OnConfirmBtnClick();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(ConfirmWindowTest, AShowWithoutItsParameterIsLoggedAndHasNoAction) {
    // Opening through the window manager bypasses ShowConfirm, which is how the window comes up
    // with no parameter.
    Visitor::Window->Open(ConfirmWindow::Instance());
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ConfirmWindow: shown without a ConfirmWindowParam"));
    EXPECT_EQ(Question(), "");
    EXPECT_FALSE(ConfirmWindow::Instance()->HasConfirmAction());
}

}  // namespace
}  // namespace Brinmor4
