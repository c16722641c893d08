/*
 * Checks the id tests, the conversion from world to canvas points and the delayed actions. The
 * fixture supplies a world with a driver and a game clock moved by Step, while the last test runs
 * without the fixture to reach the driverless case.
 */
#include "game/utility/game_utility.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/log/log_capture.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "game/utility/delay_utility.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class GameUtilityTest : public VyrGame::testing::FrameworkTest {};

TEST_F(GameUtilityTest, IdsAreValidUnlessEmptyOrNone) {
    struct Case {
        const char* id;
        bool valid;
    };
    // The last two ids differ from "None" only in case or by a leading space, and must stay valid.
    for (const Case& c : {Case{"", false}, Case{"None", false}, Case{"L_p17_1_Game", true}, Case{"none", true},
                          Case{"NotAMember", true}, Case{" None", true}}) {
        EXPECT_EQ(GameUtility::IsValidGameID(c.id), c.valid) << '"' << c.id << '"';
        EXPECT_EQ(GameUtility::IsValidAnimID(c.id), c.valid) << '"' << c.id << '"';
    }
}

TEST_F(GameUtilityTest, WorldPointsBecomeDesignUnitsOfTheRootCanvas) {
    // No canvas rectangle: nothing to convert into.
    EXPECT_EQ(GameUtility::WorldToScreenPos(engine::Vector3(3.0f, 4.0f, 0.0f)), engine::Vector2(0.0f, 0.0f));
    // With the canvas at (10, 20), the world point (13, 24) lies at (3, 4) in its local space.
    engine::RectTransform* canvas = engine::RectTransform::Create("RootCanvas");
    canvas->SetSizeDelta(engine::Vector2(960.0f, 540.0f));
    canvas->transform().SetPosition(engine::Vector3(10.0f, 20.0f, 0.0f));
    Visitor::CanvasRect = canvas;
    // Design height 1080 over a 540-high rectangle doubles the local point.
    EXPECT_EQ(GameUtility::WorldToScreenPos(engine::Vector3(13.0f, 24.0f, 0.0f)), engine::Vector2(6.0f, 8.0f));
    // A height of 0 would divide by zero in the scale, so the local point must come back unscaled.
    canvas->SetSizeDelta(engine::Vector2(960.0f, 0.0f));
    EXPECT_EQ(GameUtility::WorldToScreenPos(engine::Vector3(13.0f, 24.0f, 0.0f)), engine::Vector2(3.0f, 4.0f));
}

TEST_F(GameUtilityTest, DelayedActionsRunAtOnceAfterTheirGameTimeOrNeverWhileTimeIsFrozen) {
    int ran = 0;
    DelayUtility::Run(0.0f, [&] { ++ran; });
    EXPECT_EQ(ran, 1);

    DelayUtility::Run(0.5f, [&] { ++ran; });
    // At 60 steps a second 0.5 s takes 30 frames: after 29 the action is still waiting, after 31
    // it has run.
    Step(29);
    EXPECT_EQ(ran, 1);
    Step(2);
    EXPECT_EQ(ran, 2);

    SetTimeScale(0.0);
    DelayUtility::Run(0.5f, [&] { ++ran; });
    // These 120 frames would cover the delay four times over, but at time scale 0 none of it
    // counts. The full 0.5 s is still to pass after the scale returns to 1.
    Step(120);
    EXPECT_EQ(ran, 2);
    SetTimeScale(1.0);
    Step(31);
    EXPECT_EQ(ran, 3);

    engine::RoutineHandle stopped = DelayUtility::Run(0.1f, [&] { ++ran; });
    DelayUtility::Stop(stopped);
    DelayUtility::Stop({});
    // A delay of 0.1 s is about 6 frames, so 20 would have run the action had Stop not ended it.
    Step(20);
    EXPECT_EQ(ran, 3);
}

// Without a world there is no driver to wait on: the action is dropped, and
// said so, rather than lost without a word.
TEST(DelayUtilityTest, ADelayedActionWithoutDriverIsDroppedWithAnError) {
    // A driver left over from elsewhere would start the routine and make the checks below
    // meaningless, so its absence is a precondition.
    ASSERT_EQ(VyrGame::Visitor::Driver(), nullptr);
    engine::LogCapture log;
    int ran = 0;
    const engine::RoutineHandle handle = DelayUtility::Run(0.5f, [&] { ++ran; });
    EXPECT_FALSE(handle);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "DelayUtility.Run: no driver, the delayed action is dropped"));
    // An action due at once needs no driver.
    DelayUtility::Run(0.0f, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // Still the one error of the first call: the immediate action logged nothing.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Brinmor4
