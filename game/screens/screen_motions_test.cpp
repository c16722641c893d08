/*
 * Runs the two screen motions on an info window and measures them in frames of 0.1 s. Each test
 * opens the window with its motion, waits for creation, counts frames until it is shown, then
 * closes it and counts until it is hidden. The counts are checked as ranges, since part of a
 * motion may already have run when counting starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/screen.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/window_manager.h"
#include "game/screens/delay_ui_motion.h"
#include "game/screens/fall_ui_yoyo_motion.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/windows/info_window.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class ScreenMotionsTest : public testing::GameScreenTest {
  protected:
    static std::shared_ptr<InfoWindow> Info() { return InfoWindow::Instance(); }
    // Y and Alpha reach into the created window, so the tests read them only after
    // IsCreateComplete; Alpha also needs a canvas group there.
    static float Y() { return Info()->transform().localPosition().y; }
    static float Alpha() { return Info()->GetComponent<engine::CanvasGroup>()->alpha(); }
    // A window without an asset counts as hidden.
    static bool Visible() { return Info()->Asset() != nullptr && Info()->Asset()->activeInHierarchy(); }
    // Frames of 0.1 s until the predicate holds (-1: never within 5 s).
    template <class P>
    int FramesUntil(P pred) {
        for (int frame = 0; frame <= 50; ++frame) {
            // Tested before the first step, so 0 means the predicate already held.
            if (pred()) return frame;
            Step();
        }
        return -1;
    }
};

TEST_F(ScreenMotionsTest, FallYoyoDropsInFromAboveAndLeavesUpwardsWithItsTwoDurations) {
    // Fixes the height, so that the place above the screen is 2 x 1080 = 2160.
    engine::Screen::SetSize(1920, 1080);
    auto motion = std::make_shared<FallUIYoyoMotion>(0.5f, 0.3f);
    Visitor::Window->Open(Info(), motion, std::make_shared<InfoWindowParam>("x"));
    ASSERT_TRUE(StepUntil([] { return Info()->IsCreateComplete(); }, 5));
    Step();
    EXPECT_GT(Y(), 0.0f);
    EXPECT_LE(Y(), 2160.0f);
    EXPECT_LT(Alpha(), 1.0f);
    const int in = FramesUntil([] { return Info()->IsShowed(); });
    // 0.5 s is five frames, of which some may be spent before the count.
    EXPECT_GE(in, 3);
    EXPECT_LE(in, 6);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    Info()->Close(true);
    Step();
    EXPECT_GT(Y(), 0.0f);  // upwards, not down as the framework's fall motion
    const int out = FramesUntil([] { return !Visible(); });
    // 0.3 s is three frames, less the one stepped just above.
    EXPECT_GE(out, 1);
    EXPECT_LE(out, 4);
    EXPECT_FLOAT_EQ(Y(), 2160.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ScreenMotionsTest, DelayHoldsTheShowAndTheCloseForItsTimeWithoutMovingAnything) {
    auto motion = std::make_shared<DelayUIMotion>(1.0f);
    Visitor::Window->Open(Info(), motion, std::make_shared<InfoWindowParam>("x"));
    ASSERT_TRUE(StepUntil([] { return Info()->IsCreateComplete(); }, 5));
    const float y = Y();
    const int in = FramesUntil([] { return Info()->IsShowed(); });
    // 1 s is ten frames, with a little room either way.
    EXPECT_GE(in, 9);
    EXPECT_LE(in, 12);
    EXPECT_FLOAT_EQ(Y(), y);

    Info()->Close(true);
    StepSeconds(0.5);
    EXPECT_TRUE(Visible());
    const int out = FramesUntil([] { return !Visible(); });
    // Half of the 1 s has passed, so about five frames remain.
    EXPECT_GE(out, 4);
    EXPECT_LE(out, 7);
}

}  // namespace
}  // namespace Brinmor4
