/*
 * Steps a World by set or measured frame lengths and checks what the clock then reports, both
 * through the static Time facade and through world.clock(). The facade takes no world argument, so
 * its results depend on which World exists at that moment. Worlds here are locals of their tests,
 * which leaves none alive for the last one.
 */
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"

namespace engine {
namespace {

TEST(ClockTest, HeadlessTimeIsFramesTimesStepNotARunningSum) {
    World world;
    world.loop().SetStep(0.1);
    world.Step(50);
    EXPECT_EQ(Time::time(), 5.0f);
    EXPECT_EQ(Time::unscaledTime(), 5.0f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 5.0f);
    EXPECT_EQ(Time::frameCount(), 50);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // A running sum of 0.1 would read 5.000000000000001 or so after many
    // more frames; the product stays exact.
    world.Step(950);
    EXPECT_EQ(world.clock().time(), 100.0);
}

TEST(ClockTest, TimeScaleChangesRebaseAndScaleOnlyScaledClocks) {
    World world;
    world.loop().SetStep(0.1);
    world.Step(10);
    Time::SetTimeScale(0.5f);
    world.Step(10);
    // Ten frames at full scale give 1.0 and ten at half scale give 0.5; unscaled time counts all
    // twenty as 2.0.
    EXPECT_DOUBLE_EQ(world.clock().time(), 1.5);
    EXPECT_DOUBLE_EQ(world.clock().unscaledTime(), 2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    world.Step(10);
    EXPECT_DOUBLE_EQ(world.clock().time(), 1.5);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    LogCapture log;
    Time::SetTimeScale(-1.0f);
    // A negative scale is refused with one logged error and the earlier 0 stays.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(ClockTest, SmoothDeltaTimeIsTheMeanOfTheLastEightScaledDeltas) {
    World world;
    world.loop().SetStep(0.1);
    world.Step(20);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    world.Step(4);
    // Four deltas of 0.1 and four of 0 are in the window: 0.4 / 8 = 0.05.
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.05f);
    world.Step(4);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.0f);
    World fresh;
    fresh.loop().SetStep(0.2);
    fresh.Step(1);
    // One frame is averaged over one delta; dividing by eight would give 0.025.
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.2f);
}

TEST(ClockTest, FixedStepsComeFromTheAccumulatorAndReadTheFixedDelta) {
    struct Fixed : Component {
        int steps = 0;
        float dtInside = 0, timeInside = 0;
        void OnFixedUpdate() override {
            ++steps;
            dtInside = Time::deltaTime();
            timeInside = Time::time();
        }
    };
    World world;
    auto* f = world.CreateObject("F")->AddComponent<Fixed>();
    world.Step(60);  // one second at 1/60
    // One frame adds 0.0167 s, less than the 0.02 step, so frame 1 runs none.
    EXPECT_EQ(f->steps, 50) << "the first fixed step falls in frame 2, after the start";
    EXPECT_FLOAT_EQ(f->dtInside, 0.02f);
    EXPECT_FLOAT_EQ(f->timeInside, 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    // A large step is capped at 1/3 s of fixed steps per frame.
    world.loop().SetStep(1.0);
    int before = f->steps;
    world.Step(1);
    // 0.333 / 0.02 is 16.7, so 16 whole steps run.
    EXPECT_EQ(f->steps - before, 16);
    // Time scale 0 stops them.
    Time::SetTimeScale(0.0f);
    before = f->steps;
    world.Step(5);
    EXPECT_EQ(f->steps, before);
}

TEST(ClockTest, MeasuredFramesAreClamped) {
    World world;
    world.loop().RunFrameMeasured(0.05);
    world.loop().RunFrameMeasured(5.0);
    EXPECT_DOUBLE_EQ(world.clock().unscaledDeltaTime(), Clock::kMaxDelta);
    EXPECT_DOUBLE_EQ(world.clock().unscaledTime(), 0.05 + Clock::kMaxDelta);
    world.loop().SetStep(0.1);
    world.Step(1);
    // Going back to set steps continues from the measured total: 0.05 + 0.1 plus the clamped
    // frame.
    EXPECT_DOUBLE_EQ(world.clock().unscaledTime(), 0.15 + Clock::kMaxDelta);
}

TEST(ClockTest, FacadeWithoutWorldReadsZero) {
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    // The fixed delta keeps its default even with no world.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace engine
