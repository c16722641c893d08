/*
 * Plays passes by hand: each GuiPass is given the number of the button to click, and the recorded
 * items and the returned index are checked. Popup flags live in statics and so carry over from one
 * pass to the next, which the tests use to follow a popup through opening, choosing and closing.
 */
#include "devtools/debug/gui_layout_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"

namespace VyrGame {
namespace {

using Strings = std::vector<std::string>;

// Resets the static popup state on both sides of each test, so no open flag leaks into another.
class GUILayoutEXTest : public ::testing::Test {
  protected:
    void SetUp() override { GUILayoutEX::ResetForTests(); }
    void TearDown() override { GUILayoutEX::ResetForTests(); }

    // One pass with one popup, clicking the button at `click`.
    int Pass(int selected, const Strings& options, int click, Strings* buttons = nullptr) {
        // Restarts the numbering, so each call reaches the same popup's flag.
        GUILayoutEX::PopupIndex = 0;
        GuiPass gui(click);
        const int result = GUILayoutEX::Popup(gui, selected, options);
        if (buttons != nullptr) *buttons = gui.Buttons();
        last = gui.items();
        return result;
    }
    std::vector<GuiPass::Item> last;
};

TEST_F(GUILayoutEXTest, PopupOpensSelectsAndCloses) {
    const Strings options = {"a", "b", "c", "d", "e"};
    Strings buttons;
    EXPECT_EQ(Pass(1, options, -1, &buttons), 1);
    EXPECT_EQ(buttons, Strings{"b"}) << "closed: only the selection";
    // The click returns the old selection; the flag it sets shows only in the next pass.
    EXPECT_EQ(Pass(1, options, 0), 1) << "clicking it opens";
    EXPECT_EQ(Pass(1, options, -1, &buttons), 1);
    EXPECT_EQ(buttons, options);
    EXPECT_EQ(last.front().text, "[b]");
    int rows = 0;
    // The comparison counts as 0 or 1, so the sum is the number of rows begun.
    for (const auto& item : last) rows += item.kind == GuiPass::Item::Kind::BeginRow;
    EXPECT_EQ(rows, 2) << "four options a row";
    EXPECT_EQ(last.back().kind, GuiPass::Item::Kind::EndRow) << "the last row is closed";
    // The bracketed selection is a label and takes no button number, so button 3 is option 3, "d".
    EXPECT_EQ(Pass(1, options, 3), 3) << "an option selects";
    EXPECT_EQ(Pass(3, options, -1, &buttons), 3);
    EXPECT_EQ(buttons, Strings{"d"}) << "and closes";
}

TEST_F(GUILayoutEXTest, PopupsInOnePassKeepTheirOwnFlags) {
    // Both popups are closed and draw one button each, so the second popup's button is number 1.
    GuiPass first(1);  // the second popup's button
    GUILayoutEX::Popup(first, 0, {"x", "y"});
    GUILayoutEX::Popup(first, 0, {"p", "q"});
    GUILayoutEX::PopupIndex = 0;
    GuiPass second;
    GUILayoutEX::Popup(second, 0, {"x", "y"});
    GUILayoutEX::Popup(second, 0, {"p", "q"});
    // The first popup still shows only its selection "x"; the second is open and lists both
    // options.
    EXPECT_EQ(second.Buttons(), (Strings{"x", "p", "q"}));
}

TEST_F(GUILayoutEXTest, ABadIndexIsLoggedAndShowsNoSelection) {
    // One index below and one above the valid range 0 to 1.
    for (int bad : {-1, 7}) {
        engine::LogCapture log;
        Strings buttons;
        EXPECT_EQ(Pass(bad, {"a", "b"}, -1, &buttons), bad);
        EXPECT_TRUE(log.Contains("Popup err:" + std::to_string(bad)));
        EXPECT_EQ(buttons, Strings{""});
    }
}

TEST_F(GUILayoutEXTest, GridAndContentGroup) {
    GuiPass grid;
    std::vector<int> cells;
    GUILayoutEX::GridGUIShow(grid, 3, 7, [&](int i) { cells.push_back(i); });
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    int labels = 0;
    for (const auto& item : grid.items()) labels += item.kind == GuiPass::Item::Kind::Label;
    // Three rows of three make nine cells; seven go to the callback and two become labels.
    EXPECT_EQ(labels, 2) << "three rows of three, two cells empty";

    GUIContentGroup group;
    int drawnA = 0, drawnB = 0;
    group.AddItem("A", [&](GuiPass&) { ++drawnA; });
    group.AddItem("B", [&](GuiPass&) { ++drawnB; });
    GuiPass open(0);
    group.Draw(open);
    // A is still open when its turn comes and is drawn before the click on button 1 reaches B, so
    // A is counted twice.
    GuiPass other(1);
    group.Draw(other);
    EXPECT_EQ(drawnA, 2) << "drawn in the pass it opened and in the next, before B's button";
    EXPECT_FALSE(group.contentItems[0].isOpen) << "opening B closes A";
    EXPECT_TRUE(group.contentItems[1].isOpen);
    // B is open now, so the same click toggles it shut and leaves no section open.
    GuiPass close(1);
    group.Draw(close);
    EXPECT_FALSE(group.contentItems[1].isOpen);
}

}  // namespace
}  // namespace VyrGame
