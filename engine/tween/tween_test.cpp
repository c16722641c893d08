/*
 * Pins down the timing and ending rules of a single tween by stepping a World a fixed number of
 * frames and comparing the driven value. Most expected numbers follow from one rule: a tween takes
 * no step in the frame it was made, then gains one frame delta per step. The tests cover easing,
 * time scale, delay, loops, completion and kill, failing callbacks, refused settings, value types
 * and awaiting. Cases that need another step length or a world that ends make their own World
 * inside the test.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/sched/routine.h"
#include "engine/sched/task.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweens.h"

namespace engine {
namespace {

// A float driven by tweens, stepped at 0.1 s so times are round.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() { world.loop().SetStep(0.1); }

    // Getter and setter both work on value, so the start is whatever value holds at the call. The
    // linear default keeps expected values plain: after 3 of 10 frames a tween from 0 to 1 stands
    // at 0.3.
    std::shared_ptr<ValueTween<float>> To(float end, float duration, Ease ease = Ease::Linear) {
        auto t =
            TweenTo<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
        t->SetEase(ease);
        return t;
    }
    std::int64_t Frame() const { return world.clock().frameCount(); }

    LogCapture log;
    World world;
    float value = 0.0f;
};

TEST_F(TweenTest, CompletesOnTheFirstFrameWhoseDeltasReachItsLength) {
    struct Case {
        double step;
        float duration;
        // Frames stepped before the tween is made, to show that the length counts from its
        // creation and not from frame 0.
        int framesBefore;
        std::int64_t expectedFrame;
    };
    // With 0.1 s steps a length of 0.25 s is first reached by the third delta, at 0.3 s. A length
    // of 0.3f, widened to double, is slightly more than 0.3, yet it must still end in frame 3. A
    // zero length made in frame 4 ends in frame 5, not at once.
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 0, 60}, {1.0 / 60.0, 1.0f, 13, 73}, {0.1, 0.3f, 0, 3},
        {0.1, 0.25f, 0, 3},        {0.02, 2.0f, 7, 107},       {0.1, 0.0f, 4, 5},
    };
    for (const Case& c : cases) {
        World w;
        w.loop().SetStep(c.step);
        w.Step(c.framesBefore);
        float v = 0.0f;
        std::int64_t completedAt = -1;
        float valueBefore = -1.0f;
        auto t = TweenTo<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, c.duration);
        t->OnComplete([&] { completedAt = w.clock().frameCount(); });
        // Stops one frame short of the expected end: 73 - 13 - 1 gives 59 steps in the second
        // case.
        w.Step(static_cast<int>(c.expectedFrame - c.framesBefore - 1));
        valueBefore = v;
        // Runs well past the end, so a late or repeated completion would leave another frame
        // number in completedAt.
        w.Step(50);
        EXPECT_EQ(completedAt, c.expectedFrame) << "step " << c.step << " duration " << c.duration;
        if (c.duration > 0.0f) {
            EXPECT_LT(valueBefore, 1.0f) << "step " << c.step << " duration " << c.duration;
        }
        EXPECT_EQ(v, 1.0f);
    }
}

TEST_F(TweenTest, FirstFrameAlreadyMovesByOneStep) {
    auto t = To(1.0f, 1.0f);
    EXPECT_EQ(value, 0.0f);  // nothing happens in the frame the tween was made
    world.Step();
    EXPECT_FLOAT_EQ(value, 0.1f);
    world.Step(4);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    auto t = TweenTo<float>([this] { return value; }, [this](const float& v) { value = v; }, 100.0f, 1.0f);
    EXPECT_EQ(t->ease(), Ease::OutQuad);
    world.Step(5);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence 75 of 100.
    EXPECT_FLOAT_EQ(value, 75.0f);
    world.Step(5);
    EXPECT_EQ(value, 100.0f);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, CurveEase) {
    // A curve that rises to 1 at half time and stays.
    auto t = To(10.0f, 1.0f);
    // The slope of 2 on both sides of the segment makes it a straight line from 0 to 1 over the
    // first half. At 0.2 the curve gives 0.4, so the value is 4.
    t->SetEase(AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 1.0f, 2.0f, 0.0f}}));
    world.Step(2);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    world.Step(3);
    // Half the time is still left, but the curve has already reached 1.
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float other = 0.0f;
    auto scaled = To(1.0f, 1.0f);
    auto unscaled = TweenTo<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f);
    unscaled->SetEase(Ease::Linear).SetUnscaled();
    world.Step(2);
    Time::SetTimeScale(0.0f);
    world.Step(3);
    // The three frames at scale 0 add nothing here, while the unscaled tween gains 0.3.
    EXPECT_FLOAT_EQ(value, 0.2f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    Time::SetTimeScale(2.0f);
    world.Step(1);
    // One frame at scale 2 adds 0.2 to the scaled tween and the usual 0.1 to the other.
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_FLOAT_EQ(other, 0.6f);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneValueWinsEachFrame) {
    auto first = To(10.0f, 1.0f);
    world.Step(2);                   // value 2
    auto second = To(-10.0f, 0.5f);  // starts from 2, is not stopped by the first
    world.Step(1);
    // Both setters run in this frame, in start order, so the second one's write is what remains: a
    // fifth of the way from 2 to -10 is -0.4.
    EXPECT_FLOAT_EQ(value, 2.0f + (-12.0f) * 0.2f);
    world.Step(4);
    EXPECT_EQ(value, -10.0f);
    EXPECT_TRUE(second->IsComplete());
    // The first goes on alone afterwards.
    world.Step(1);
    // The first tween works from its own start of 0 and its own time, so 0.8 s gives 8, whatever
    // the second left in value.
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_TRUE(first->IsActive());
}

TEST_F(TweenTest, StartValueIsTakenAtCreationOrAtTheEndOfTheDelay) {
    value = 1.0f;
    auto plain = To(2.0f, 1.0f);
    value = 5.0f;  // a change after creation is not read
    world.Step();
    EXPECT_FLOAT_EQ(plain->startValue(), 1.0f);
    // Ended here so that it cannot write to value during the delay part below.
    plain->Kill();

    value = 1.0f;
    auto delayed = To(2.0f, 1.0f);
    // The start value was already read at creation; setting a delay makes the tween read it again
    // when the delay is over.
    delayed->SetDelay(0.3f);
    world.Step(2);
    EXPECT_EQ(value, 1.0f);
    value = 4.0f;   // changed during the delay: this is the start value
    world.Step(1);  // the delay ends this frame
    EXPECT_EQ(value, 4.0f);
    world.Step(5);
    // Five frames after the delay the tween is half way from 4 to 2.
    EXPECT_FLOAT_EQ(value, 3.0f);
    world.Step(5);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FLOAT_EQ(delayed->startValue(), 4.0f);
    // Elapsed time includes the delay, so both sides stand for 0.3 + 1.0 s.
    EXPECT_EQ(delayed->elapsed(), delayed->fullDuration());
}

TEST_F(TweenTest, LoopsAndCompletionAfterTheLast) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // value after each of 8 frames (0.2 s loops)
        // Stays -1 for the endless case, which must not complete.
        std::int64_t completedAt;
    };
    // Each loop lasts two frames. A frame that lands on a loop's end shows that end, so Restart
    // gives 1 in frame 2 and not 0. Yoyo with two loops finishes back at 0, and Incremental starts
    // each loop where the last one ended, reaching 3.
    const Case cases[] = {
        {LoopType::Restart, 3, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f}, 6},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f}, 6},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 4},
        {LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f, 3.0f}, 6},
        {LoopType::Restart, -1, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f}, -1},
    };
    for (const Case& c : cases) {
        World w;
        w.loop().SetStep(0.1);
        float v = 0.0f;
        std::int64_t completedAt = -1;
        int completions = 0;
        auto t = TweenTo<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.2f);
        t->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
            completedAt = w.clock().frameCount();
        });
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            w.Step();
            EXPECT_FLOAT_EQ(v, c.expected[i])
                << "type " << static_cast<int>(c.type) << " loops " << c.loops << " frame " << i + 1;
        }
        EXPECT_EQ(completedAt, c.completedAt) << "type " << static_cast<int>(c.type) << " loops " << c.loops;
        // Completion is reported once after the last loop, not once per loop.
        EXPECT_EQ(completions, c.loops > 0 ? 1 : 0);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    auto t = To(1.0f, 1.0f, Ease::InQuad);
    t->SetLoops(2, LoopType::Yoyo);
    world.Step(12);  // 0.2 s into the backward loop: position 0.8
    // The ease is applied to the mirrored position: 0.8 squared is 0.64. Easing the backward loop
    // as a fresh forward run would give 1 - 0.04 = 0.96 instead.
    EXPECT_FLOAT_EQ(value, 0.64f);
}

TEST_F(TweenTest, DelayComesOnceBeforeTheLoops) {
    auto t = To(1.0f, 0.2f);
    t->SetDelay(0.2f).SetLoops(2);
    // One delay and two loops: 0.2 + 2 * 0.2. The comparison is in double, where a plainly widened
    // 0.2f would already be too far off.
    EXPECT_DOUBLE_EQ(t->fullDuration(), 0.6);
    world.Step(3);
    // At 0.3 s the delay has used 0.2 s, leaving half of the first loop.
    EXPECT_FLOAT_EQ(value, 0.5f);
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);  // the second loop has no delay
    world.Step(1);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
    int completed = 0;
    int killed = 0;
    auto t = To(4.0f, 1.0f);
    t->SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Step(2);
    t->Complete();
    // Complete goes to the end of all three loops, each adding 4, and not just to the end of the
    // current one.
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);  // OnKill runs at every end, after OnComplete
    // Both calls come after the end and must neither move the value nor run a callback again.
    t->Complete();
    t->Kill();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    // Looping for ever: the end of the current loop.
    value = 0.0f;
    auto forever = To(1.0f, 1.0f);
    forever->SetLoops(-1, LoopType::Yoyo);
    world.Step(13);  // in the second (backward) loop
    forever->Complete();
    // The current loop runs backward from 1 to 0, so its end is 0.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(forever->IsComplete());
}

TEST_F(TweenTest, KillEndsWithoutCompletion) {
    std::vector<std::string> calls;
    auto t = To(1.0f, 1.0f);
    t->OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    world.Step(3);
    t->Kill();
    world.Step(20);
    // Three frames were played before the kill; the twenty after it change nothing.
    EXPECT_FLOAT_EQ(value, 0.3f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    EXPECT_EQ(t->state(), TweenState::Killed);

    calls.clear();
    auto u = To(2.0f, 1.0f);
    u->OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    // The tween has not had a single step yet, but completing it still writes the end value.
    u->Kill(true);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, ThrowingSetterIsLoggedAndKillsTheTween) {
    int steps = 0;
    bool killed = false;
    auto t = TweenTo<float>([] { return 0.0f; },
                            [&](const float&) {
                                if (++steps == 2) throw std::runtime_error("setter broke");
                            },
                            1.0f, 1.0f);
    t->OnKill([&] { killed = true; });
    auto other = To(1.0f, 1.0f);
    world.Step(5);
    // The setter is not called again after it throws, although five frames were stepped.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t->IsComplete());
    // The logged text is the name given to the guard followed by the exception's message.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tween.Update: setter broke"));
    EXPECT_FLOAT_EQ(value, 0.5f);  // the others went on
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheOthersRun) {
    int ran = 0;
    auto t = To(1.0f, 0.1f);
    // OnComplete adds to the callbacks already set, so the second one and OnKill make up the 2
    // expected below.
    t->OnComplete([] { throw std::runtime_error("callback broke"); }).OnComplete([&] { ++ran; }).OnKill([&] {
        ++ran;
    });
    world.Step();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tween.OnComplete: callback broke"));
}

TEST_F(TweenTest, CallbacksThatStartTweensStartThemNextFrame) {
    std::shared_ptr<ValueTween<float>> next;
    auto t = To(1.0f, 0.2f);
    t->OnComplete([&] { next = To(0.0f, 0.2f); });
    world.Step(2);
    ASSERT_NE(next, nullptr);
    // The new tween was made during frame 2's tween step, so it has not moved value yet. Its first
    // step, in frame 3, takes it half way from 1 to 0.
    EXPECT_EQ(value, 1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, BadSettingsAreRefusedWithAnError) {
    auto t = To(1.0f, -1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tween duration must be zero or more, got -1.0"));
    // A refused setting leaves a usable tween: zero length here, and the defaults of one loop and
    // no delay below. It therefore completes on its first step.
    EXPECT_EQ(t->duration(), 0.0f);
    t->SetLoops(-3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tween loops must be -1 (for ever) or at least 1, got -3"));
    EXPECT_EQ(t->loops(), 1);
    t->SetDelay(-0.5f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tween delay must be zero or more, got -0.5"));
    EXPECT_EQ(t->delay(), 0.0f);
    world.Step();
    EXPECT_TRUE(t->IsComplete());
    auto u = To(1.0f, 1.0f);
    world.Step();
    // Once a step has been taken a delay is ignored with a warning, not an error.
    u->SetDelay(1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Tween delay ignored: the tween has started"));
    EXPECT_EQ(u->delay(), 0.0f);
}

TEST_F(TweenTest, ValueTypes) {
    Vector2 v2;
    Vector3 v3;
    Color c = Color::clear();
    Quaternion q = Quaternion::identity();
    // The returned tweens are not kept; the manager owns them while they run.
    TweenTo<Vector2>([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, Vector2(2, 4), 1.0f)
        ->SetEase(Ease::Linear);
    TweenTo<Vector3>([&] { return v3; }, [&](const Vector3& v) { v3 = v; }, Vector3(2, 4, 6), 1.0f)
        ->SetEase(Ease::Linear);
    TweenTo<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 1, 1, 1), 1.0f)
        ->SetEase(Ease::Linear);
    TweenTo<Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; }, Quaternion::Euler(0, 0, 90),
                        1.0f)
        ->SetEase(Ease::Linear);
    world.Step(5);
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_EQ(v3, Vector3(1, 2, 3));
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Rotations are compared by the angle between them, with a small tolerance in degrees.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 45)), 0.0f, 0.05f);
}

TEST_F(TweenTest, IncrementalRotationTurnsOnEachLoop) {
    Quaternion q = Quaternion::identity();
    auto t = TweenTo<Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; },
                                 Quaternion::Euler(0, 0, 30), 0.2f);
    t->SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    world.Step(3);  // half way through the second loop: 45 degrees
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 45)), 0.0f, 0.05f);
    world.Step(3);
    // The turns add up over the loops: three times 30 degrees.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 90)), 0.0f, 0.05f);
}

TEST_F(TweenTest, AwaitGivesTrueOnCompletionAndFalseOnKill) {
    struct Host : Component {};
    Host* host = world.CreateObject("Host")->AddComponent<Host>();
    auto completes = To(1.0f, 0.3f);
    auto killed = TweenTimer(5.0f);
    std::vector<std::string> trace;
    auto routine = [&]() -> Routine {
        const bool ok = co_await *completes;
        trace.push_back("routine " + std::to_string(ok) + " frame " + std::to_string(Frame()));
    };
    auto task = [&]() -> Task<void> {
        const bool ok = co_await *killed;
        trace.push_back("task " + std::to_string(ok) + " frame " + std::to_string(Frame()));
    };
    host->StartRoutine(routine());
    task().Forget();
    world.Step(3);  // the tween completes in frame 3's tween step
    EXPECT_TRUE(trace.empty());
    // Routines run before the tween step, so one waiting on a tween that ended in frame 3 resumes
    // in frame 4.
    world.Step();
    // The kill falls between frames 4 and 5, and the waiting task resumes in frame 5 with false.
    killed->Kill();
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"routine 1 frame 4", "task 0 frame 5"}));
    // An ended tween does not suspend at all.
    bool again = false;
    auto late = [&]() -> Task<void> { again = co_await *completes; };
    late().Forget();
    // No frame is stepped before this check, so the await must have returned straight away.
    EXPECT_TRUE(again);
}

TEST_F(TweenTest, AwaitingNeverHangsWhenTheWorldEnds) {
    bool resumed = false;
    std::shared_ptr<ValueTween<float>> t;
    {
        World inner;
        t = TweenTimer(10.0f);
        auto task = [&]() -> Task<void> {
            co_await *t;
            resumed = true;
        };
        task().Forget();
        // Two frames of a ten-second timer, so the task is still waiting when the world ends.
        inner.Step(2);
    }
    // The world's end drops the waiting frame and ends the tween silently.
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(t->done());
    // Being done is not the same as being complete: the tween ended without reaching its end
    // value.
    EXPECT_FALSE(t->IsComplete());
}

// Uses no fixture, because the World member of TweenTest would be the current world. The caller
// still gets a tween object, already ended, so it can be used without a null check.
TEST(TweenWithoutWorldTest, IsRefusedAndAlreadyEnded) {
    LogCapture log;
    ASSERT_EQ(World::Current(), nullptr);
    float v = 0.0f;
    auto t = TweenTo<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tween made without a running world"));
    EXPECT_TRUE(t->done());
    EXPECT_FALSE(t->IsComplete());
}

}  // namespace
}  // namespace engine
