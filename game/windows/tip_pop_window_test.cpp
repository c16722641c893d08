#include "game/windows/tip_pop_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/window_manager.h"
#include "framework_data/localization/localization_label.h"
#include "game/screens/testing/game_screen_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class TipPopWindowTest : public testing::GameScreenTest {
  protected:
    static std::shared_ptr<TipPopWindow> Tips() { return TipPopWindow::Instance(); }
    bool Open() const { return Visitor::Window->IsOpened<TipPopWindow>(); }
    static std::string Shown() {
        auto* collector = Tips()->Bar()->sceneObject().GetComponent<VyrGame::ReferenceCollector>();
        return collector->Get<VyrGame::LocalizationLabel>("titleLabel")->CurrentText();
    }
    static float BarY() { return Tips()->Bar()->Rect()->anchoredPosition().y; }

    // What the window shows at each sample time (seconds from now): the
    // label text while the bar is fully in, "(moving)" while it slides,
    // "(hidden)" while it is out, "(closed)" when the window is not open.
    std::vector<std::string> Timeline(const std::vector<double>& times) {
        std::vector<std::string> out;
        double now = 0.0;
        for (double t : times) {
            StepSeconds(t - now);
            now = t;
            if (!Open()) {
                out.emplace_back("(closed)");
            } else if (BarY() == Tips()->ShowPos().y) {
                out.push_back(Shown());
            } else if (BarY() == Tips()->HidePos().y) {
                out.emplace_back("(hidden)");
            } else {
                out.emplace_back("(moving)");
            }
        }
        return out;
    }
};

TEST_F(TipPopWindowTest, TheBarStartsJustBeyondTheTopEdge) {
    Tips()->ShowTip("3001");
    ASSERT_TRUE(StepUntil([] { return Tips()->IsInitialized(); }));
    // Authored at (0, -40), 160 high: hidden at |-40| + 160.
    EXPECT_EQ(Tips()->ShowPos(), engine::Vector2(0.0f, -40.0f));
    EXPECT_EQ(Tips()->HidePos(), engine::Vector2(0.0f, 200.0f));
    EXPECT_FALSE(Tips()->IsModal());
}

TEST_F(TipPopWindowTest, ThreeTipsQueuedAtOnceShowOneAfterAnotherThenTheWindowCloses) {
    Tips()->ShowTip("3001");
    Tips()->ShowTip("3002");
    Tips()->ShowTip("3003");
    EXPECT_TRUE(Tips()->IsBusy());
    EXPECT_EQ(Tips()->QueuedCount(), 2u);
    // Each tip takes its 5 s (0.5 in, 4 shown, 0.5 out) plus a frame or two
    // of 0.1 s for the template load and the waits' resumption.
    const std::vector<std::string> expected = {
        "(moving)",
        "You found a key.",
        "You found a key.",
        "(moving)",
        "The door is locked.",
        "The door is locked.",
        "(moving)",
        "Try the drawer.",
        "Try the drawer.",
        "(closed)",
        "(closed)",
    };
    EXPECT_EQ(Timeline({0.4, 1.5, 4.5, 5.6, 6.5, 9.5, 10.8, 12.0, 14.5, 16.5, 20.0}), expected);
    EXPECT_FALSE(Tips()->IsBusy());
    EXPECT_EQ(Tips()->QueuedCount(), 0u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(TipPopWindowTest, ATipQueuedWhileOneShowsWaitsAndTheWindowStaysOpenBetweenThem) {
    Tips()->ShowTip("3001");
    StepSeconds(2.0);
    Tips()->ShowTip("3002");
    EXPECT_EQ(Tips()->QueuedCount(), 1u);
    EXPECT_EQ(Shown(), "You found a key.");
    for (int frame = 0; frame < 75; ++frame) {  // up to 9.5 s after the first
        Step();
        ASSERT_TRUE(Open()) << "closed at frame " << frame;
    }
    EXPECT_EQ(Shown(), "The door is locked.");
    StepSeconds(1.5);
    EXPECT_FALSE(Open());
}

TEST_F(TipPopWindowTest, ATipAfterTheWindowClosedOpensItAgain) {
    Tips()->ShowTip("3001");
    StepSeconds(6.0);
    ASSERT_FALSE(Open());
    Tips()->ShowTip("3003");
    EXPECT_EQ(Timeline({1.0, 6.0}), (std::vector<std::string>{"Try the drawer.", "(closed)"}));
}

TEST_F(TipPopWindowTest, CheckWithNothingQueuedClosesTheWindowAndStartsNothing) {
    Tips()->Check();
    Step();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Tips()->IsBusy());
}

}  // namespace
}  // namespace Brinmor4
