/*
 * Checks when routines start, resume and stop by running coroutines in a real World with fixed
 * time steps. Each routine writes to counters, frame numbers or an order list, and the test steps
 * the world and compares them. Start and stop take effect at once, while waits resume only during
 * Step. Coroutine lambdas with captures are kept in named variables where their frames use those
 * captures after a suspension, since the frame refers back to the lambda object.
 */
#include "engine/sched/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Global so that component callbacks and routine bodies can write into one sequence; SetUp clears
// it between tests.
std::vector<std::string> g_trace;

// Marks the update and late update of a frame, giving the routine steps something to be ordered
// against.
struct Host : Component {
    void OnUpdate() override { g_trace.push_back("update"); }
    void OnLateUpdate() override { g_trace.push_back("late"); }
};

// Time advances 0.1 seconds per frame, so at scale 1 a wait of 0.3 started before the first frame
// ends in frame 3.
class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_trace.clear();
        world.loop().SetStep(0.1);
        obj = world.CreateObject("Obj");
        host = obj->AddComponent<Host>();
    }
    std::int64_t Frame() const { return world.clock().frameCount(); }
    LogCapture log;
    World world;
    SceneObject* obj = nullptr;
    Host* host = nullptr;
};

// The body runs up to its first co_await inside StartRoutine, so the first count is visible
// without a step.
TEST_F(RoutineTest, FirstStepRunsBeforeStartReturns) {
    int steps = 0;
    auto r = [&]() -> Routine {
        ++steps;
        co_await NextFrame();
        ++steps;
    };
    RoutineHandle h = host->StartRoutine(r());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.running());
    world.Step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.running());
}

// The wait counts from the time of the frame it starts in. In the second case two frames put the
// clock at 0.2, so 0.3 more ends in frame 5. A wait of 0.25 rounds up to frame 3, as 0.2 is still
// short, and a zero wait takes one frame. The last case needs 100 frames of 0.02 after the first
// 7, giving 107, which also checks that summed steps do not drift past the target.
TEST_F(RoutineTest, TimedWaitsCountTheDeltasOfTheFramesAfterTheirStart) {
    struct Case {
        double step;
        float wait;
        int framesBefore;  // frames run before the routine starts
        int expectedFrame;
    };
    const Case cases[] = {
        {0.1, 0.3f, 0, 3}, {0.1, 0.3f, 2, 5},         {0.1, 0.25f, 0, 3},
        {0.1, 0.0f, 0, 1}, {1.0 / 60.0, 0.5f, 0, 30}, {0.02, 2.0f, 7, 107},
    };
    for (const Case& c : cases) {
        World w;
        w.loop().SetStep(c.step);
        Host* h = w.CreateObject("H")->AddComponent<Host>();
        w.Step(c.framesBefore);
        std::int64_t resumedAt = -1;
        auto r = [&]() -> Routine {
            co_await WaitSeconds(c.wait);
            resumedAt = w.clock().frameCount();
        };
        h->StartRoutine(r());
        w.Step(200);
        EXPECT_EQ(resumedAt, c.expectedFrame)
            << "step " << c.step << " wait " << c.wait << " after " << c.framesBefore;
    }
}

// The routine's second wait is registered in step 6 and still ends in the same frame, because the
// end-of-frame pass comes later.
TEST_F(RoutineTest, WaitsResumeAtStep6AfterUpdatesAndEndOfFrameAfterLateUpdates) {
    auto r = [&]() -> Routine {
        co_await NextFrame();
        g_trace.push_back("next-frame");
        co_await EndOfFrame();
        g_trace.push_back("end-of-frame");
    };
    world.Step();  // the host has started
    g_trace.clear();
    host->StartRoutine(r());
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"update", "next-frame", "late", "end-of-frame"}));
}

// Step 6 of the starting frame comes after the update, yet must not resume the wait, since
// NextFrame needs a higher frame number.
TEST_F(RoutineTest, RoutineStartedInUpdateWaitingNextFrameResumesTheFrameAfter) {
    struct Starter : Component {
        std::int64_t startedAt = -1, resumedAt = -1;
        void OnUpdate() override {
            if (startedAt >= 0) return;
            startedAt = World::Get().clock().frameCount();
            // The pointer is a parameter, not a capture, because parameters are copied into the
            // coroutine frame while this temporary lambda is gone before the resume.
            StartRoutine([](Starter* self) -> Routine {
                co_await NextFrame();
                self->resumedAt = World::Get().clock().frameCount();
            }(this));
        }
    };
    auto* s = obj->AddComponent<Starter>();
    world.Step(3);
    EXPECT_EQ(s->resumedAt, s->startedAt + 1);
}

// Deactivating the object stops the routine at once and for good. Disabling just the component
// leaves it ticking.
TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesButDisablingTheComponentDoesNot) {
    int ticks = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    RoutineHandle h = host->StartRoutine(ticker());
    world.Step(2);
    EXPECT_EQ(ticks, 2);
    host->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(ticks, 4) << "disabling only the component keeps its routines";
    host->SetEnabled(true);
    obj->SetActive(false);
    EXPECT_FALSE(h.running());
    world.Step(2);
    EXPECT_EQ(ticks, 4);
    obj->SetActive(true);
    world.Step();
    EXPECT_EQ(ticks, 4) << "reactivation does not restart it";

    RoutineHandle h2 = host->StartRoutine(ticker());
    Destroy(host);
    world.Step();
    EXPECT_FALSE(h2.running());
    world.Step(2);
    // One tick more than before: Destroy takes effect at the end of the frame, so the second
    // routine still resumes once in the step that follows.
    EXPECT_EQ(ticks, 5);
}

// The child is never deactivated itself; losing its active state through the parent is enough.
TEST_F(RoutineTest, DeactivatingAnAncestorStopsRoutinesOfDescendants) {
    SceneObject* child = world.CreateObject("Child", &obj->transform());
    Host* ch = child->AddComponent<Host>();
    RoutineHandle h = ch->StartRoutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    obj->SetActive(false);
    EXPECT_FALSE(h.running());
}

// Creating the coroutine leaves it suspended at its start, so a refused routine has run none of
// its body.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    obj->SetActive(false);
    bool ran = false;
    RoutineHandle h = host->StartRoutine([&]() -> Routine {
        ran = true;
        co_return;
    }());
    EXPECT_FALSE(h);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Routine not started: Obj (Host) is inactive"));
}

// The routine reads its own handle after the first wait, when the assignment from StartRoutine has
// already happened. Stopping itself lets the current step run on to the next co_await, which then
// never returns.
TEST_F(RoutineTest, StopByHandleIgnoresMissingHandlesAndNoStepRunsAfterAStop) {
    int after = 0;
    RoutineHandle self;
    auto selfStopping = [&]() -> Routine {
        co_await NextFrame();
        host->StopRoutine(self);
        co_await NextFrame();  // never resumes
        ++after;
    };
    self = host->StartRoutine(selfStopping());
    host->StopRoutine(RoutineHandle());
    // An id that was never handed out is ignored just like the empty handle.
    host->StopRoutine(RoutineHandle(987654));
    world.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.running());

    int count = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await WaitSeconds(0.1f);
            ++count;
        }
    };
    // Both counters tick in the first step, giving 2. With one stopped the next step adds 1, and
    // after StopAllRoutines the count stays at 3.
    RoutineHandle a = host->StartRoutine(counter());
    RoutineHandle b = host->StartRoutine(counter());
    world.Step();
    EXPECT_EQ(count, 2);
    host->StopRoutine(a);
    world.Step();
    EXPECT_EQ(count, 3);
    host->StopAllRoutines();
    world.Step();
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

// At scale 0 five frames move real time to 0.5 and leave scaled time at 0. The real wait ends in
// frame 2. The scaled one still needs its full 0.2 once the scale is back, which is two more
// frames, so frame 7.
TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroAndRealWaitsGoOn) {
    std::int64_t scaledAt = -1, realAt = -1;
    // Coroutine lambdas must outlive their frames: keep them named.
    auto scaled = [&]() -> Routine {
        co_await WaitSeconds(0.2f);
        scaledAt = Frame();
    };
    auto real = [&]() -> Routine {
        co_await WaitRealSeconds(0.2f);
        realAt = Frame();
    };
    host->StartRoutine(scaled());
    host->StartRoutine(real());
    Time::SetTimeScale(0.0f);
    world.Step(5);
    EXPECT_EQ(realAt, 2);
    EXPECT_EQ(scaledAt, -1);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    Time::SetTimeScale(1.0f);
    world.Step(2);
    EXPECT_EQ(scaledAt, 7);
}

// Awaiting the child runs its first step within the parent's own first step. When the child ends,
// the parent goes on in the same frame, without waiting for another pass.
TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheParentResumesWhenItEnds) {
    std::vector<std::string> order;
    auto child = [&]() -> Routine {
        order.push_back("child-1");
        co_await NextFrame();
        order.push_back("child-2");
    };
    auto parent = [&]() -> Routine {
        order.push_back("parent-1");
        co_await child();
        order.push_back("parent-2");
    };
    host->StartRoutine(parent());
    EXPECT_EQ(order, (std::vector<std::string>{"parent-1", "child-1"}));
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutinesHandle) {
    // The temporary lambda is fine here because it captures nothing that the frame would need
    // later.
    RoutineHandle slow = host->StartRoutine([]() -> Routine { co_await WaitSeconds(0.3f); }());
    std::int64_t doneAt = -1;
    auto waiter = [&]() -> Routine {
        co_await slow;
        doneAt = Frame();
    };
    host->StartRoutine(waiter());
    world.Step(6);
    // Both waits resume in registration order within one step 6: the slow
    // routine ends in frame 3 and the waiter, checked after it, sees that.
    EXPECT_EQ(doneAt, 3);
}

// Each stage takes a step of its own, because a wait registered during a pass is first checked in
// the next one. Setting the flag therefore yields just that one entry, and the operation is looked
// at a frame later.
TEST_F(RoutineTest, PredicatesAndOperations) {
    struct Op {
        bool finished = false;
        bool done() const { return finished; }
    };
    Op op;
    bool flag = false;
    std::vector<std::string> order;
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        order.push_back("flag");
        co_await op;
        order.push_back("op");
        co_await WaitWhile([&] { return flag; });
        order.push_back("cleared");
    };
    host->StartRoutine(r());
    world.Step(2);
    EXPECT_TRUE(order.empty());
    flag = true;
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"flag"}));
    op.finished = true;
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"flag", "op"}));
    flag = false;
    world.Step();
    EXPECT_EQ(order.back(), "cleared");
}

// The exception is logged under the owner's type name and the routine is removed, so the second
// step finds nothing to resume.
TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
    int after = 0;
    auto r = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad step");
        ++after;
    };
    host->StartRoutine(r());
    world.Step(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Host.Routine: bad step"));
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

// Both objects are created while Level is the active scene, and the difference is the
// KeepAcrossLoads call. Unloading ends the local object's routine without needing a step.
TEST_F(RoutineTest, RoutinesOfKeptObjectsSurviveSceneUnload) {
    SceneId level = world.CreateScene("Level");
    world.SetActiveScene(level);
    SceneObject* keeper = world.CreateObject("Keeper");
    Host* kh = keeper->AddComponent<Host>();
    world.KeepAcrossLoads(*keeper);
    SceneObject* local = world.CreateObject("Local");
    Host* lh = local->AddComponent<Host>();
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame();
    };
    RoutineHandle kept = kh->StartRoutine(forever());
    RoutineHandle gone = lh->StartRoutine(forever());
    world.UnloadScene(level);
    EXPECT_TRUE(kept.running());
    EXPECT_FALSE(gone.running());
}

}  // namespace
}  // namespace engine
