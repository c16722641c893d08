/*
 * Calls the drag handlers directly, with no pointer input, and follows one drag from its begin
 * through three moves. The checks read the label, the stored time and the rotation of both hands.
 */
#include "devtools/samples/clock_drag_control.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class ClockDragControlTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::SceneObject* root = world().CreateObject("Clock");
        label = world().CreateObject("Label", &root->transform())->AddComponent<engine::MeshText>();
        clock = root->AddComponent<ExampleClock>();
        clock->label = engine::Ref<engine::MeshText>(label);
        // Gives the label its starting text "00:00"; the control writes to the clock only when a
        // drag moves.
        clock->CheckUnlock(0, 0);
        hour = &world().CreateObject("Hour", &root->transform())->transform();
        minute = &world().CreateObject("Minute", &root->transform())->transform();
        control = root->AddComponent<ClockDragControl>();
        control->clock = engine::Ref<ExampleClock>(clock);
        control->hourStick = engine::Ref<engine::Transform>(hour);
        control->mimutesStick = engine::Ref<engine::Transform>(minute);
    }
    engine::MeshText* label = nullptr;
    ExampleClock* clock = nullptr;
    engine::Transform* hour = nullptr;
    engine::Transform* minute = nullptr;
    ClockDragControl* control = nullptr;
};

TEST_F(ClockDragControlTest, TurnsAndDialAngleSetTheTime) {
    EXPECT_EQ(label->text(), "00:00");
    // Must come before the begin call, which copies it to cacheHour as the base for the moves
    // below.
    control->curHour = 3;
    control->OnDragAngleBeginHandle(0, 0);
    EXPECT_EQ(control->cacheHour, 3);
    // One turn on from hour 3 gives 4, and 270 degrees give minute 15.
    control->OnDragAngleMoveHandle(270, 1);
    EXPECT_EQ(label->text(), "04:15");
    EXPECT_EQ(control->CurrentHour(), 4);
    EXPECT_EQ(control->CurrentMinutes(), 15);
    EXPECT_NEAR(control->CurrentAngle(), 270.0f, 1e-3f);
    // Rotations are compared as quaternions because -90 and 270 degrees are the same pose.
    EXPECT_NEAR(engine::Quaternion::Angle(minute->localRotation(), engine::Quaternion::Euler({0, 0, -90})), 0, 0.01);
    EXPECT_NEAR(engine::Quaternion::Angle(hour->localRotation(), engine::Quaternion::Euler({0, 0, -127.5f})), 0, 0.01);

    control->OnDragAngleMoveHandle(0, 5);
    EXPECT_EQ(label->text(), "04:15") << "an angle of 0 changes nothing";
    // The hour counts from the cached 3, not from the 4 shown: 3 + 9 = 12, which the dial shows as
    // 00.
    control->OnDragAngleMoveHandle(180, 9);
    EXPECT_EQ(label->text(), "00:30") << "hour 12 on a 12-hour dial";
    EXPECT_EQ(control->curHour, 12);
}

}  // namespace
}  // namespace VyrGame
