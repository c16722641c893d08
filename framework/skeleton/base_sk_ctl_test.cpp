/*
 * Drives the world and UI controllers against skeletons from the shared fixture and checks
 * callbacks, listeners, seeking, skins and rebuilds. Each test makes a skeleton, wraps it in a
 * controller, plays something and advances frames with Step, where 60 frames make one second.
 * Counts records what arrives, so the expected numbers follow from the animation lengths: "walk"
 * lasts 0.5 s and "idle" 1 s.
 */
#include "framework/skeleton/base_sk_ctl.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "framework/skeleton/sk_anim_ctl.h"
#include "framework/skeleton/sk_graphic_ctl.h"
#include "framework/skeleton/skeleton_test_fixture.h"

namespace VyrGame {
namespace {

using testing::SkeletonTest;

// Counts a controller's completions: per-track callbacks and listeners.
struct Counts {
    int callback = 0;
    std::vector<std::string> listened;
    // The lambda holds a pointer to this Counts, so the object has to stay in place while the
    // controller can still call it.
    BaseSkCtl::CompleteCallback Callback() {
        return [this] { ++callback; };
    }
    BaseSkCtl::PlayCompleteHandle Listener() {
        return BaseSkCtl::PlayCompleteHandle([this](engine::TrackEntry* e) {
            // Track and name go into one string such as "0:walk", so a single comparison checks
            // order, track and animation together.
            listened.push_back(std::to_string(e->trackIndex()) + ":" + e->animationName());
        });
    }
};

TEST_F(SkeletonTest, LoopingCallbackRunsAtEveryLoopUntilTheTrackIsPlayedAgain) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    Counts n;
    ctl.AddCompleteListener(n.Listener());
    ctl.PlayAnimation("walk", true, n.Callback());  // 0.5 s a loop
    // 65 frames are about 1.08 s, enough for the loop ends at 0.5 s and 1.0 s but not for a third.
    Step(65);
    EXPECT_EQ(n.callback, 2);
    // The empty callback replaces the earlier one, while the listener stays and still hears
    // "attack" finish.
    ctl.PlayAnimation("attack", false);  // no callback now
    Step(30);
    EXPECT_EQ(n.callback, 2);
    EXPECT_EQ(n.listened, (std::vector<std::string>{"0:walk", "0:walk", "0:attack"}));
}

TEST_F(SkeletonTest, QueuedAnimationsAreFilteredByTheTracksCallbackName) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    Counts n;
    ctl.AddCompleteListener(n.Listener());
    ctl.SetAnimation(0, "attack", false, n.Callback());
    // Queueing leaves the track's TrackParam naming "attack", which is what filters out the
    // completion of "walk" below.
    ctl.AddAnimation(0, "walk", false, 0.0f);
    Step(60);
    EXPECT_EQ(ctl.AnimationName(), "walk");
    EXPECT_EQ(n.callback, 1);
    EXPECT_EQ(n.listened, std::vector<std::string>{"0:attack"});
}

TEST_F(SkeletonTest, CompletionOnAnotherTrackReachesTheListeners) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    Counts n;
    ctl.SetAnimation(0, "idle", true, n.Callback());
    ctl.AddCompleteListener(n.Listener());
    ctl.AddAnimation(1, "attack", false, 0.0f);
    // Half a second ends "attack" but not the 1 s "idle". Track 1 has no TrackParam, so no name is
    // compared and the listener is reached directly.
    Step(30);
    EXPECT_EQ(n.callback, 0);
    EXPECT_EQ(n.listened, std::vector<std::string>{"1:attack"});
}

TEST_F(SkeletonTest, FramesCountThirtyPerSecondAndSeekingMovesEveryTrack) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    ctl.SetAnimation(0, "idle", true);
    ctl.SetAnimation(1, "walk", true);
    ctl.GotoAndPlayTime(1.99f);
    // 1.99 × 30 is 59.7, cut to 59. The track time runs past the 1 s length, while the total stays
    // at 30 frames.
    EXPECT_EQ(ctl.CurrentFrame(), 59);
    EXPECT_EQ(ctl.TotalFrame(), 30);
    ctl.GotoAndPlayFrame(45);
    EXPECT_FLOAT_EQ(ctl.CurrentTime(), 1.5f);
    // Track 1 holds a different animation and still lands on 45 / 30 = 1.5 s, since a seek applies
    // to every track.
    EXPECT_FLOAT_EQ(static_cast<float>(ctl.GetAnimation(1)->trackTime()), 1.5f);
}

TEST_F(SkeletonTest, StopFormsHoldTheSkeletonStillUntilTheTimeScaleIsSet) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    ctl.SetAnimation(0, "walk", false);
    // 1.5 is clamped to 1, so the seek goes to the end of "walk" at 0.5 s.
    ctl.GotoAndStopPercent(1.5f);
    EXPECT_FLOAT_EQ(ctl.CurrentTime(), 0.5f);
    EXPECT_FLOAT_EQ(ctl.TimeScale(), 0.0f);
    ctl.GotoAndPlayTime(0.0f);
    // The seek back to 0 did not restore the time scale, so ten frames pass without movement.
    Step(10);
    EXPECT_FLOAT_EQ(ctl.CurrentTime(), 0.0f);
    ctl.SetTimeScale(1.0f);
    // Six frames at 60 per second are 0.1 s.
    Step(6);
    EXPECT_NEAR(ctl.CurrentTime(), 0.1f, 1e-5);
}

TEST_F(SkeletonTest, AnimationEventsCarryTheEventAndItsDefinition) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    std::vector<SkeletonEventData> seen;
    BaseSkCtl::SkeletonEventHandle handle([&](const SkeletonEventData& d) { seen.push_back(d); });
    ctl.AddAnimationEventListener(handle);
    ctl.PlayAnimation("walk", false);
    Step(20);
    // Both events of "walk" fall within the first 20 frames, about 0.33 s.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].eventName, "step");
    EXPECT_EQ(seen[0].intValue, 7);
    EXPECT_EQ(seen[0].audioPath, "Sfx/step");
    EXPECT_FLOAT_EQ(seen[0].audioVolume, 0.8f);
    EXPECT_FLOAT_EQ(seen[0].audioBalanace, -0.5f);
    EXPECT_EQ(seen[1].stringValue, "hey");
    // The last listener's removal unhooks the notification; an add hooks again.
    ctl.RemoveAnimationEventListener(handle);
    EXPECT_FALSE(ctl.HasRegisterAnimEvent());
    // Checks the state itself as well as the flag, since the flag alone would not show a hook left
    // behind.
    EXPECT_EQ(hero->state()->EventListenerCount(), 0u);
    ctl.AddAnimationEventListener(handle);
    EXPECT_EQ(hero->state()->EventListenerCount(), 1u);
}

TEST_F(SkeletonTest, WorldComponentResetMovesTheHooksToTheNewStateAtTheEndOfTheFrame) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    Counts n;
    ctl.AddCompleteListener(n.Listener());
    ctl.Reset();
    // The new state has no hook yet; it arrives with the next frame, which is why Step(1) comes
    // before the second count.
    EXPECT_EQ(hero->state()->CompleteListenerCount(), 0u);
    Step(1);
    EXPECT_EQ(hero->state()->CompleteListenerCount(), 1u);
    ctl.PlayAnimation("attack", false, n.Callback());
    Step(20);
    EXPECT_EQ(n.callback, 1);
    // The listener was added before the reset and is not added again, so this shows that the list
    // outlives the change of state.
    EXPECT_EQ(n.listened, std::vector<std::string>{"0:attack"});
}

TEST_F(SkeletonTest, DestroyedControllerIsNotCalledByALaterRebuild) {
    auto* hero = MakeSkeleton();
    auto ctl = std::make_unique<SKAnimCtl>(hero);
    Counts n;
    ctl->AddCompleteListener(n.Listener());
    ctl->Reset();
    ctl.reset();  // the re-hook routine is still pending
    // Gives the pending routine time to run; it must notice that its controller is gone and leave
    // the new state unhooked.
    Step(2);
    EXPECT_EQ(hero->state()->CompleteListenerCount(), 0u);
}

TEST_F(SkeletonTest, SortingChangesOnlyWhatIsGiven) {
    engine::SceneObject* o = engine::SceneObject::Create("prop");
    // The object is inactive while it is put together, so the asset path is in place before the
    // skeleton component becomes active.
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    auto* hero = o->AddComponent<engine::SkeletonComponent>();
    hero->skeletonDataAsset.path = "Skeletons/hero";
    o->SetActive(true);
    SKAnimCtl ctl(hero);
    ctl.UpdateSortingLayer("");
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    ctl.UpdateSortingLayer("", 5);
    // Passing an order changes the order alone; the layer keeps its name.
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_EQ(renderer->sortingOrder(), 5);
}

TEST_F(SkeletonTest, SkinsChangeByNameAndSurviveReinitialisation) {
    auto* hero = MakeSkeleton();
    SKAnimCtl ctl(hero);
    EXPECT_TRUE(ctl.HasSkin("red"));
    EXPECT_FALSE(ctl.HasSkin("blue"));
    ctl.ChangeSkin("red");
    EXPECT_EQ(ctl.CurrentSkin(), "red");
    EXPECT_EQ(ctl.InitialSkinName(), "red");
    ctl.Reset();
    // The skeleton was rebuilt by the reset, so the skin can only come from the initial skin name
    // that ChangeSkin stored.
    EXPECT_EQ(ctl.CurrentSkin(), "red");
}

TEST_F(SkeletonTest, UiControllerPlaysAtOnceAndRehooksAtOnceOnReset) {
    auto* ui = MakeSkeleton<engine::UISkeleton>("portrait");
    SkGraphicCtl ctl(ui);
    std::vector<std::string> events;
    // Added before playing, because the event at time 0 fires during PlayAnimation and a later
    // listener would miss it.
    ctl.AddAnimationEventListener(
        BaseSkCtl::SkeletonEventHandle([&](const SkeletonEventData& d) { events.push_back(d.eventName); }));
    ctl.PlayAnimation("idle", true);
    EXPECT_EQ(ui->startingAnimation, "idle");
    EXPECT_TRUE(ui->startingLoop);
    EXPECT_EQ(events, std::vector<std::string>{"step"});  // the first pose, time 0, at once
    ctl.Reset();
    EXPECT_EQ(ctl.AnimationName(), "idle");  // the starting animation again
    // Read without a Step in between: the UI controller hooks again inside Reset, and exactly once
    // for each notification.
    EXPECT_EQ(ui->state()->CompleteListenerCount(), 1u);
    EXPECT_EQ(ui->state()->EventListenerCount(), 1u);
}

TEST_F(SkeletonTest, ControllerWithoutStateDoesNothing) {
    engine::SceneObject* o = engine::SceneObject::Create("empty");
    auto* bare = o->AddComponent<engine::SkeletonComponent>();  // no data asset
    SKAnimCtl ctl(bare);
    Counts n;
    // Most calls here have no result to compare; they pass by not crashing on the absent state and
    // skeleton.
    ctl.PlayAnimation("walk", true, n.Callback());
    EXPECT_EQ(ctl.SetAnimation(0, "walk", true), nullptr);
    ctl.GotoAndStopPercent(0.5f);
    ctl.ChangeSkin("red");
    EXPECT_EQ(ctl.AnimationName(), "");
    EXPECT_EQ(ctl.CurrentSkin(), "");
    EXPECT_FLOAT_EQ(ctl.DefaultMix(), 0.0f);
    EXPECT_EQ(ctl.TotalFrame(), 0);
    Step(5);
}

}  // namespace
}  // namespace VyrGame
