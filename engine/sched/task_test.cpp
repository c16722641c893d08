/*
 * Drives tasks and routines on a World frame by frame and checks when they resume, what status
 * they end with and what is logged. Helper coroutines wait on the scheduler, then record a frame
 * number, return a value or throw, while the tests advance time with Step. Many test coroutines
 * are lambdas that capture locals by reference, so the lambda object and those locals must outlive
 * the suspended task.
 */
#include "engine/sched/task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/sched/scheduler.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct Owner : Component {};

std::int64_t FrameNow() {
    return World::Get().clock().frameCount();
}

// The write comes only after the wait ends normally, so a caller's initial -1 survives both
// cancellation and a dropped frame. The pointer must stay valid until then.
Task<void> DelayThenMark(float seconds, DelayType type, std::int64_t* at, CancellationToken ct = {}) {
    co_await Delay(seconds, type, ct);
    *at = FrameNow();
}

Task<int> Answer(float seconds) {
    co_await Delay(seconds);
    co_return 42;
}

Task<void> Throws(float seconds) {
    // With 0 seconds the throw comes before any suspension, so the caller gets back a task that is
    // already Faulted.
    if (seconds > 0) co_await Delay(seconds);
    throw std::runtime_error("boom");
}

class TaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Steps of 0.1 s let delays be read as frame counts: a wait of 0.3 s begun in frame 0 ends
        // in frame 3.
        world.loop().SetStep(0.1);
        owner = world.CreateObject("Owner")->AddComponent<Owner>();
    }
    // Declared before world so that it is destroyed after it.
    LogCapture log;
    World world;
    Owner* owner = nullptr;
};

TEST_F(TaskTest, StartsEagerlyAndRunsSynchronouslyToTheFirstSuspension) {
    std::vector<std::string> order;
    auto body = [&]() -> Task<void> {
        order.push_back("start");
        co_await WaitUntil([] { return true; });  // already true: no suspension
        order.push_back("after-true-condition");
        co_await NextFrame();
        order.push_back("next-frame");
    };
    Task<void> t = body();
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"start", "after-true-condition", "returned"}));
    EXPECT_FALSE(t.done());
    world.Step();
    EXPECT_TRUE(t.done());
    EXPECT_EQ(t.status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, ScaledDelayStandsStillAtTimeScaleZeroRealtimeDelayDoesNot) {
    std::int64_t scaledAt = -1, realAt = -1;
    Time::SetTimeScale(0.0f);
    DelayThenMark(0.3f, DelayType::Scaled, &scaledAt).Forget();
    DelayThenMark(0.3f, DelayType::Realtime, &realAt).Forget();
    world.Step(10);
    EXPECT_EQ(scaledAt, -1);
    EXPECT_EQ(realAt, 3);
    // Ten frames at scale 0 added nothing, so the delay still needs its full 0.3 s: at 0.05 s a
    // frame, five frames give 0.25 s and the sixth, frame 16, completes it.
    Time::SetTimeScale(0.5f);
    world.Step(5);
    EXPECT_EQ(scaledAt, -1);
    world.Step(1);
    EXPECT_EQ(scaledAt, 16) << "six frames of 0.05 s";
}

TEST_F(TaskTest, OwnerDestroyCancelsSilentlyButDisableDoesNot) {
    std::int64_t at = -1;
    Task<void> t = DelayThenMark(1.0f, DelayType::Scaled, &at, owner->DestroyToken());
    owner->SetEnabled(false);
    owner->sceneObject().SetActive(false);
    world.Step(3);
    EXPECT_FALSE(t.done());
    Destroy(owner);
    world.Step();
    EXPECT_TRUE(t.done());
    EXPECT_EQ(t.status(), TaskStatus::Cancelled);
    EXPECT_EQ(at, -1);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_THROW(t.result(), TaskCancelled);
}

TEST_F(TaskTest, CancellationEndsAwaitingTasksToo) {
    CancellationSource cts;
    bool reachedEnd = false;
    auto inner = [&]() -> Task<void> { co_await Delay(5.0f, cts.token()); };
    auto outer = [&]() -> Task<void> {
        co_await inner();
        reachedEnd = true;
    };
    Task<void> t = outer();
    t.Forget();
    world.Step(2);
    // No Step follows, so the trip itself must end the wait. TaskCancelled leaves inner, whose
    // final suspend resumes outer, and the await there throws it again.
    cts.Cancel();
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(world.scheduler().pendingWaitCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
    // An await on a token that already tripped ends at once.
    bool ran = false;
    auto late = [&]() -> Task<void> {
        co_await NextFrame(cts.token());
        ran = true;
    };
    // await_ready is true for a tripped token, so the body never suspends and await_resume throws
    // before late() returns.
    Task<void> l = late();
    EXPECT_EQ(l.status(), TaskStatus::Cancelled);
    EXPECT_FALSE(ran);
}

TEST_F(TaskTest, UntilCancelledCompletesNormallyWhenTheOwnerGoes) {
    bool after = false;
    auto watch = [&](CancellationToken ct) -> Task<void> {
        co_await UntilCancelled(ct);
        after = true;
    };
    watch(owner->DestroyToken()).Forget();
    world.Step(3);
    EXPECT_FALSE(after);
    // await_resume does not throw for WaitKind::Cancelled, so the code after the await runs, here
    // without a further Step.
    DestroyNow(owner);
    EXPECT_TRUE(after);
}

TEST_F(TaskTest, AwaitingTasksGivesValuesAndWhenAllWaitsForEveryOne) {
    int got = 0;
    std::int64_t allAt = -1;
    auto body = [&]() -> Task<void> {
        got = co_await Answer(0.1f);
        std::vector<Task<int>> many;
        many.push_back(Answer(0.3f));
        many.push_back(Answer(0.1f));
        std::vector<int> values = co_await WhenAll(std::move(many));
        got += values[0] + values[1];
        co_await WhenAll(Answer(0.2f), DelayThenMark(0.4f, DelayType::Scaled, &allAt));
    };
    // Answer(0.1f) ends in frame 1. The list starts then, and its 0.3 s entry ends in frame 4,
    // giving 42 + 42 + 42 = 126. The last pair starts in frame 4, and its 0.4 s delay ends in
    // frame 8.
    Task<void> t = body();
    world.Step(1);
    EXPECT_EQ(got, 42);
    world.Step(3);
    EXPECT_EQ(got, 126);
    EXPECT_FALSE(t.done());
    world.Step(4);
    EXPECT_TRUE(t.done());
    EXPECT_EQ(allAt, 8);
}

TEST_F(TaskTest, WhenAllRethrowsTheFirstFailureAfterAllEnd) {
    std::int64_t at = -1;
    std::vector<Task<void>> list;
    list.push_back(Throws(0.1f));
    list.push_back(DelayThenMark(0.3f, DelayType::Scaled, &at));
    Task<void> all = WhenAll(std::move(list));
    // The failure comes in frame 1, but WhenAll catches it and goes on to await the second task,
    // which ends in frame 3.
    world.Step(1);
    EXPECT_FALSE(all.done());
    world.Step(2);
    ASSERT_TRUE(all.done());
    EXPECT_EQ(at, 3);
    EXPECT_EQ(all.status(), TaskStatus::Faulted);
    EXPECT_THROW(all.result(), std::runtime_error);
}

TEST_F(TaskTest, UnobservedExceptionsAreLogged) {
    Throws(0.1f).Forget();
    world.Step();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unobserved task exception: boom"));
    log.Clear();
    // Observed by an awaiter: no log.
    bool caught = false;
    auto catcher = [&]() -> Task<void> {
        try {
            co_await Throws(0.0f);
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    catcher().Forget();
    EXPECT_TRUE(caught);
    EXPECT_EQ(log.Entries().size(), 0u);
    // Dropped without Forget: reported when the last handle goes.
    { Task<void> t = Throws(0.0f); }
    EXPECT_EQ(log.Count("Unobserved task exception: boom"), 1);
}

TEST_F(TaskTest, OperationsAreAwaitable) {
    struct Op {
        bool ready = false;
        bool done() const { return ready; }
    };
    auto op = std::make_shared<Op>();
    bool after = false;
    auto body = [&]() -> Task<void> {
        co_await op;
        after = true;
    };
    body().Forget();
    world.Step(2);
    EXPECT_FALSE(after);
    op->ready = true;
    world.Step();
    EXPECT_TRUE(after);
}

TEST_F(TaskTest, RoutineAwaitingATaskSurvivesBeingStoppedFirst) {
    Task<int> slow = Answer(0.3f);
    bool after = false;
    auto r = [&]() -> Routine {
        int v = co_await slow;
        after = v == 42;
    };
    RoutineHandle h = owner->StartRoutine(r());
    world.Step();
    // The routine waits by polling and is not stored as the task's continuation; otherwise the
    // finishing task would resume a routine that has been stopped.
    owner->StopRoutine(h);
    world.Step(5);  // the task ends; nothing resumes the stopped routine
    EXPECT_TRUE(slow.done());
    EXPECT_FALSE(after);
    Task<int> again = Answer(0.1f);
    auto r2 = [&]() -> Routine {
        int v = co_await again;
        after = v == 42;
    };
    owner->StartRoutine(r2());
    world.Step(2);
    EXPECT_TRUE(after);
}

TEST_F(TaskTest, PendingTasksAreDroppedWhenTheWorldEnds) {
    std::int64_t at = -1;
    {
        World other;
        DelayThenMark(10.0f, DelayType::Scaled, &at).Forget();
        auto outer = [&]() -> Task<void> { co_await Answer(10.0f); };
        // Answer's frame is destroyed before it completes, and its promise destroys the outer
        // frame waiting on it. Both states stay Running, so their destructors log nothing.
        outer().Forget();
    }
    EXPECT_EQ(at, -1);
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
}  // namespace engine
