#include "framework/skeleton/lazy_anim_action.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log_capture.h"
#include "engine/math/random.h"
#include "framework/skeleton/anim_action.h"
#include "framework/skeleton/skeleton_test_fixture.h"

namespace VyrGame {
namespace {

class AnimActionTest : public testing::SkeletonTest {
  protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        world().loop().SetStep(0.1);
        Step(1);  // a frame has run, so "this frame's delta" is 0.1 s
    }
    LazyAnimAction* MakeLazy(engine::SkeletonComponent* hero) {
        auto* a = hero->sceneObject().AddComponent<LazyAnimAction>();
        a->idleAnims = {"idle"};
        a->lazyAnims = {"attack"};  // 0.3 s
        a->randomTimeMin = 1.0f;
        a->randomTimeMax = 1.0f;
        return a;
    }
    static void Enter(BaseVyrState* s, bool justUnlock = false) { s->Internal_Enter(nullptr, {justUnlock}); }
    static std::string Track0(engine::SkeletonAnimator* s) {
        auto entry = s->state()->GetCurrent(0);
        return entry ? entry->animationName() : "";
    }
};

TEST_F(AnimActionTest, AnimActionLoopsItsIdleAndLeavesARunningOneAlone) {
    auto* hero = MakeSkeleton();
    auto* a = hero->sceneObject().AddComponent<AnimAction>();
    a->idleAnim = "walk";
    Enter(a);
    auto entry = hero->state()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "walk");
    EXPECT_TRUE(entry->loop());
    Step(3);
    a->Internal_Exit();
    Enter(a);
    EXPECT_EQ(hero->state()->GetCurrent(0), entry);  // not restarted
    EXPECT_NEAR(entry->trackTime(), 0.3, 1e-6);
    EXPECT_EQ(SkeletonAnimControl::Count(), 1u);
    world().DestroyNow(*a);
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);
}

TEST_F(AnimActionTest, LazyCycleAlternatesLazyAndIdleWhileEnteredAndStopsOnExit) {
    auto* hero = MakeSkeleton();
    auto* a = MakeLazy(hero);
    Enter(a);
    EXPECT_EQ(Track0(hero), "attack");
    EXPECT_GE(a->seed, 2);  // drawn from 1..9, then advanced by the pick
    EXPECT_LE(a->seed, 10);
    const int firstSeed = a->seed;

    Step(4);  // the lazy animation (0.3 s) has ended: idle loops
    ASSERT_EQ(Track0(hero), "idle");
    EXPECT_TRUE(hero->state()->GetCurrent(0)->loop());
    Step(10);  // one second later the next lazy pick plays
    EXPECT_EQ(Track0(hero), "attack");
    EXPECT_EQ(a->seed, firstSeed + 1);
    Step(4);
    EXPECT_EQ(Track0(hero), "idle");

    a->Internal_Exit();  // the pending pick is cancelled
    Step(30);
    EXPECT_EQ(Track0(hero), "idle");
    EXPECT_EQ(a->seed, firstSeed + 1);

    // Re-entering draws a new seed and starts the cycle again.
    engine::Random::InitState(5);
    Enter(a);
    EXPECT_EQ(Track0(hero), "attack");
    EXPECT_GE(a->seed, 2);
    EXPECT_LE(a->seed, 10);
}

TEST_F(AnimActionTest, LeavingDuringALazyAnimationLetsItFinishIntoIdleOnly) {
    auto* hero = MakeSkeleton();
    auto* a = MakeLazy(hero);
    Enter(a);
    Step(1);
    a->Internal_Exit();
    EXPECT_EQ(Track0(hero), "attack");
    Step(3);
    EXPECT_EQ(Track0(hero), "idle");
    Step(30);  // nothing was scheduled after the exit
    EXPECT_EQ(Track0(hero), "idle");
}

TEST_F(AnimActionTest, EntryWithoutLazyAnimationsPlaysIdleAndSchedulesNothing) {
    auto* hero = MakeSkeleton();
    auto* a = MakeLazy(hero);
    a->lazyAnims.clear();
    Enter(a);
    auto idle = hero->state()->GetCurrent(0);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->animationName(), "idle");
    EXPECT_EQ(a->seed, 0);
    Step(50);
    EXPECT_EQ(hero->state()->GetCurrent(0), idle);
    a->PlayLazyAnim();  // nothing to pick
    EXPECT_EQ(hero->state()->GetCurrent(0), idle);
}

TEST_F(AnimActionTest, FirstLazyAnimationBlendsOnlyWhenUnlockedWithKeepMix) {
    struct Case {
        bool justUnlock;
        bool keepMixOnEnter;
        bool blends;  // normal mix, first pose in the next update
    };
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.justUnlock) + std::to_string(c.keepMixOnEnter));
        auto* hero = MakeSkeleton();
        SkeletonAnimControl::SetDefaultMix(hero, 0.2f);
        SkeletonAnimControl::PlayAnimation(hero, "walk", true);  // what was shown before
        auto* a = MakeLazy(hero);
        a->keepMixOnEnter = c.keepMixOnEnter;
        Enter(a, c.justUnlock);
        auto entry = hero->state()->GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->animationName(), "attack");
        EXPECT_FLOAT_EQ(entry->mixDuration(), c.blends ? 0.2f : 0.0f);
        EXPECT_NEAR(entry->trackTime(), c.blends ? 0.0 : 0.1, 1e-6);
        EXPECT_FLOAT_EQ(SkeletonAnimControl::GetDefaultMix(hero), 0.2f);
    }
}

TEST_F(AnimActionTest, ARefusedLazyPickStillSchedulesTheNextOne) {
    // Track 0 already shows the only lazy animation when the state is
    // entered, so the first pick is refused and brings no completion.
    auto* hero = MakeSkeleton();
    SkeletonAnimControl::PlayAnimation(hero, "attack", true);
    auto* a = MakeLazy(hero);
    Enter(a);
    EXPECT_EQ(Track0(hero), "attack");
    // Something else takes track 0 meanwhile (a talk, another trigger).
    SkeletonAnimControl::PlayAnimation(hero, "walk", true);
    Step(11);
    EXPECT_EQ(Track0(hero), "attack");  // the next pick came anyway
    Step(4);
    EXPECT_EQ(Track0(hero), "idle");  // and the cycle goes on
}

TEST_F(AnimActionTest, ActionsWithoutASkeletonDoNothingQuietly) {
    engine::LogCapture log;
    engine::SceneObject* o = world().CreateObject("Prop");
    auto* lazy = o->AddComponent<LazyAnimAction>();
    lazy->idleAnims = {"idle"};
    lazy->lazyAnims = {"attack"};
    auto* idle = o->AddComponent<AnimAction>();
    idle->idleAnim = "idle";
    Enter(lazy);
    Enter(idle);
    Step(100);
    lazy->Internal_Exit();
    EXPECT_EQ(lazy->SkAnim(), nullptr);
    EXPECT_EQ(idle->SkAnim(), nullptr);
    world().DestroyNow(*o);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);
}

}  // namespace
}  // namespace VyrGame
