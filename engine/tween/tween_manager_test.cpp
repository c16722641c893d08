/*
 * Checks which tweens the manager ends, counts and steps, and in what order: kills by object,
 * address or number, kills through sequences, and the end of a target or a world. Where time must
 * pass, a real World is stepped at 0.1 s a frame. Watch writes callbacks into trace, so comparing
 * that list checks their order as well as their presence.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/sched/routine.h"
#include "engine/sched/task.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tweens.h"

namespace engine {
namespace {

class TweenManagerTest : public ::testing::Test {
  protected:
    TweenManagerTest() {
        world.loop().SetStep(0.1);
        a = &world.CreateObject("A")->transform();
        b = &world.CreateObject("B")->transform();
    }
    // Records the callbacks of a tween under a name.
    template <class T>
    std::shared_ptr<T> Watch(std::shared_ptr<T> t, const std::string& name) {
        // The name is captured by copy because the callback runs long after the argument is gone.
        t->OnComplete([this, name] { trace.push_back(name + " complete"); });
        t->OnKill([this, name] { trace.push_back(name + " kill"); });
        return t;
    }

    LogCapture log;
    // Members are destroyed in reverse order, so trace goes before the world; that works because a
    // world's end abandons its tweens without callbacks.
    World world;
    Transform* a = nullptr;
    Transform* b = nullptr;
    std::vector<std::string> trace;
};

TEST_F(TweenManagerTest, KillByTargetEndsItsTweensWithoutCompletion) {
    auto move = Watch(TweenLocalPosition(*a, Vector3(10, 0, 0), 1.0f), "move");
    auto scale = Watch(TweenLocalScale(*a, 2.0f, 1.0f), "scale");
    auto other = Watch(TweenLocalPosition(*b, Vector3(10, 0, 0), 1.0f), "other");
    world.Step(2);
    // Taken after two frames; the same value ten frames later shows that no setter ran after the
    // kill.
    const Vector3 stopped = a->localPosition();
    EXPECT_EQ(TweenManager::Current()->Kill(a), 2);
    world.Step(10);
    EXPECT_EQ(a->localPosition(), stopped);
    // Kills follow start order, so move comes before scale. The tween on b has had twelve frames
    // by now and needed ten.
    EXPECT_EQ(trace, (std::vector<std::string>{"move kill", "scale kill", "other complete", "other kill"}));
    EXPECT_EQ(b->localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(KillTweens(a), 0);
}

TEST_F(TweenManagerTest, KillWithCompleteCompletes) {
    auto move = Watch(TweenLocalPosition(*a, Vector3(10, 0, 0), 1.0f), "move");
    world.Step(2);
    EXPECT_EQ(KillTweens(a, true), 1);
    // Only 0.2 s of the one second had passed, so the end value comes from the completion and not
    // from stepping.
    EXPECT_EQ(a->localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(trace, (std::vector<std::string>{"move complete", "move kill"}));
}

TEST_F(TweenManagerTest, KillReachesIntoSequences) {
    auto inner = Sequence::Create();
    inner->Append(Watch(TweenLocalPosition(*a, Vector3(1, 0, 0), 0.5f), "a move"));
    auto s = Watch(Sequence::Create(), "sequence");
    // Everything now hangs under s: the scale directly, the move one level deeper inside inner.
    s->Append(Watch(TweenLocalScale(*b, 2.0f, 0.5f), "b scale")).Join(inner);
    world.Step(2);
    EXPECT_TRUE(IsTweening(a));
    EXPECT_TRUE(IsTweening(b));
    // The count is 1 because s is the only top-level entry. The match on a, two levels down, ends
    // all of s, including the tween on b.
    EXPECT_EQ(KillTweens(a), 1);
    world.Step(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"b scale kill", "a move kill", "sequence kill"}));
    EXPECT_FALSE(IsTweening(a));
    EXPECT_FALSE(IsTweening(b));
}

TEST_F(TweenManagerTest, TargetsByIdAndAddress) {
    float v = 0.0f;
    // Only the address of guard matters; its value is never read.
    int guard = 0;
    auto byId = Watch(TweenTimer(1.0f, TweenTarget::Id(7)), "id");
    auto byAddress = Watch(TweenValue(
                               0.0f, 1.0f, 1.0f, [&](float x) { v = x; }, &guard),
                           "address");
    auto set = Watch(TweenTimer(1.0f), "set");
    set->SetTarget(TweenTarget::Id(8));
    EXPECT_EQ(KillTweens(TweenTarget::Id(7)), 1);
    EXPECT_EQ(KillTweens(&guard), 1);
    EXPECT_EQ(KillTweens(TweenTarget::Id(8)), 1);
    EXPECT_EQ(KillTweens(TweenTarget()), 0);
    EXPECT_EQ(KillTweens(nullptr), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"id kill", "address kill", "set kill"}));
}

TEST_F(TweenManagerTest, ADestroyedTargetKillsItsTweensWithoutCompletion) {
    struct Host : Component {};
    Host* host = world.CreateObject("Host")->AddComponent<Host>();
    auto move = Watch(TweenLocalPosition(*a, Vector3(10, 0, 0), 1.0f), "move");
    auto child = Watch(TweenLocalScale(*a, 3.0f, 0.4f), "child");
    auto keep = Watch(TweenLocalScale(*b, 3.0f, 0.4f), "keep");
    auto s = Watch(Sequence::Create(), "sequence");
    s->Append(child).Join(keep);
    // Starts as true, so the false checked at the end must have come from the await.
    bool awaited = true;
    auto waiter = [&]() -> Routine { awaited = co_await *move; };
    host->StartRoutine(waiter());
    world.Step(1);
    Destroy(&a->sceneObject());
    world.Step(1);  // removed at step 8 of this frame
    EXPECT_TRUE(trace.empty());
    world.Step(1);  // the next step 6 finds the target gone
    // The child dies alone: its sequence is still running and goes on with keep.
    EXPECT_EQ(trace, (std::vector<std::string>{"move kill", "child kill"}));
    world.Step(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"move kill", "child kill", "keep complete", "keep kill",
                                               "sequence complete", "sequence kill"}));
    EXPECT_FALSE(awaited);
}

TEST_F(TweenManagerTest, KillAllAndCounts) {
    // The returned pointers are dropped at once; the manager's own list keeps the timers running.
    TweenTimer(1.0f);
    TweenTimer(1.0f);
    auto s = Sequence::Create();
    s->Append(TweenTimer(1.0f));
    TweenManager* m = TweenManager::Current();
    // Two timers and one sequence make 3; the timer inside the sequence is not counted.
    EXPECT_EQ(m->activeCount(), 3u);
    EXPECT_EQ(m->KillAll(), 3);
    EXPECT_EQ(m->activeCount(), 0u);
}

TEST_F(TweenManagerTest, TweensAdvanceAfterRoutinesInStartOrder) {
    struct Host : Component {};
    Host* host = world.CreateObject("Host")->AddComponent<Host>();
    float v = 0.0f;
    auto tween = TweenValue(0.0f, 1.0f, 1.0f, [&](float x) {
        v = x;
        trace.push_back("tween");
    });
    tween->SetEase(Ease::Linear);
    auto routine = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            trace.push_back("routine sees " + std::to_string(v));
        }
    };
    host->StartRoutine(routine());
    world.Step(2);
    // In each frame the routine runs first, so it sees the value of the frame before: 0 in the
    // first, 0.1 in the second.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"routine sees 0.000000", "tween", "routine sees 0.100000", "tween"}));
}

TEST_F(TweenManagerTest, EachWorldHasItsOwnManager) {
    TweenManager* first = TweenManager::Current();
    std::shared_ptr<ValueTween<float>> leftover;
    {
        // While inner lives it is the current world, so the same static call gives another
        // manager; after the block the outer one is current again.
        World inner;
        TweenManager* second = TweenManager::Current();
        EXPECT_NE(first, second);
        leftover = Watch(TweenTimer(1.0f), "leftover");
    }
    // The inner world ended: its tweens end without callbacks.
    EXPECT_TRUE(leftover->done());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(TweenManager::Current(), first);
}

}  // namespace
}  // namespace engine
