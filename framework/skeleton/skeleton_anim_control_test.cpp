/*
 * Exercises the static playback entry point, the entities behind it and the two target-holding
 * types, using skeletons built by the shared fixture. Tests play through the entry point and then
 * read the component's own animation state, which shows that calls really reach it. The entity
 * count reveals when a table entry is made or dropped, and captured logs show how often an error
 * is reported.
 */
#include "framework/skeleton/skeleton_anim_control.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/render/sprite_renderer.h"
#include "framework/skeleton/skeleton_controller.h"
#include "framework/skeleton/skeleton_test_fixture.h"

namespace VyrGame {
namespace {

using testing::SkeletonTest;

TEST_F(SkeletonTest, SameNameDoesNotRestartAndDropsTheCallback) {
    auto* hero = MakeSkeleton();
    int first = 0, second = 0;
    EXPECT_TRUE(SkeletonAnimControl::PlayAnimation(hero, "walk", true, [&] { ++first; }));
    Step(15);
    EXPECT_FALSE(SkeletonAnimControl::PlayAnimation(hero, "walk", false, [&] { ++second; }));
    // A restart would have put the track time back to zero, since no step runs between the second
    // play and this check.
    EXPECT_GT(hero->state()->GetCurrent(0)->trackTime(), 0.2);  // not restarted
    EXPECT_TRUE(hero->state()->GetCurrent(0)->loop());          // loop flag unchanged
    Step(20);
    // The refused play leaves the first callback attached: the walk completes once within the 35
    // steps, and that completion goes to the first callback alone.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(SkeletonTest, PlayNameRulesAgainstTrackZero) {
    struct Case {
        const char* current;
        const char* next;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"idle", "idle", false}, {"idle", "Idle", true},  // letter case counts
        {"idle", "walk", true},  {"", "idle", true},
    };
    for (const auto& c : cases) {
        auto* hero = MakeSkeleton();
        // An empty current name skips this play, so that case starts from a fresh skeleton with
        // nothing on track 0.
        if (*c.current) SkeletonAnimControl::PlayAnimation(hero, c.current, true);
        EXPECT_EQ(SkeletonAnimControl::PlayAnimation(hero, c.next, true), c.plays) << c.current << " → " << c.next;
    }
    // "" clears the current name, so the same name plays again afterwards.
    auto* hero = MakeSkeleton();
    SkeletonAnimControl::PlayAnimation(hero, "idle", true);
    // True because the current name "idle" differs from "". The track is then empty, so the next
    // "idle" no longer matches and plays.
    EXPECT_TRUE(SkeletonAnimControl::PlayAnimation(hero, "", true));
    EXPECT_FALSE(hero->state()->GetCurrent(0));
    EXPECT_TRUE(SkeletonAnimControl::PlayAnimation(hero, "idle", true));
}

// The playing track belongs to the component's state, not to the entity, so it survives the
// removal.
TEST_F(SkeletonTest, RemoveMakesANewEntityThatStillSeesTheComponentsTrack) {
    auto* hero = MakeSkeleton();
    auto* other = MakeSkeleton("other");
    SkeletonAnimControl::Remove(other);  // never used: nothing happens
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);
    SkeletonAnimControl::PlayAnimation(hero, "walk", true);
    SkeletonEntity* before = SkeletonAnimControl::GetOrCreateAnimCtl(hero);
    BaseSkCtl* oldCtl = before->Controller();
    SkeletonAnimControl::Remove(hero);
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);
    EXPECT_FALSE(oldCtl == nullptr);
    // The new entity reads "walk" from the component's track and refuses the repeat. The refused
    // call has still created the entity, hence the count of one below.
    EXPECT_FALSE(SkeletonAnimControl::PlayAnimation(hero, "walk", true));
    EXPECT_EQ(SkeletonAnimControl::Count(), 1u);
}

TEST_F(SkeletonTest, UnsupportedOrMissingComponentIsANoOp) {
    engine::SceneObject* o = engine::SceneObject::Create("crate");
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    // Capture has to start before the first call, because the error is logged when the entity is
    // constructed.
    engine::LogCapture log;
    EXPECT_FALSE(SkeletonAnimControl::PlayAnimation(renderer, "walk", true));
    SkeletonAnimControl::ChangeSkin(renderer, "red");
    SkeletonAnimControl::ClearTracks(renderer);
    SkeletonAnimControl::ReloadAnimation(renderer);
    SkeletonAnimControl::UpdateAnimationSorting(renderer, "UI", 3);
    EXPECT_FLOAT_EQ(SkeletonAnimControl::GetDefaultMix(renderer), 0.0f);
    // Six calls on the renderer share one table entry, so its entity is built once and logs once.
    EXPECT_EQ(log.Count("SkeletonEntity不支持该组件:" + renderer->LogName()), 1);
    // The order 3 passed above never reached the renderer.
    EXPECT_EQ(renderer->sortingOrder(), 0);

    EXPECT_EQ(SkeletonAnimControl::GetOrCreateAnimCtl(nullptr), nullptr);
    EXPECT_FALSE(SkeletonAnimControl::PlayAnimation(nullptr, "walk", true));
    EXPECT_FALSE(SkeletonAnimControl::HasSkeletonAnimation(static_cast<engine::Component*>(nullptr), "walk"));
    EXPECT_FLOAT_EQ(SkeletonAnimControl::GetDefaultMix(nullptr), 0.0f);
    EXPECT_FALSE(SkeletonAnimControl::GetSkeletonAnimations(static_cast<engine::Component*>(nullptr)));
}

TEST_F(SkeletonTest, MixesAndSortingGoThroughTheEntity) {
    auto* hero = MakeSkeleton();
    SkeletonAnimControl::SetDefaultMix(hero, 0.2f);
    SkeletonAnimControl::SetMix(hero, "idle", "walk", 0.05f);
    EXPECT_FLOAT_EQ(SkeletonAnimControl::GetDefaultMix(hero), 0.2f);
    EXPECT_FLOAT_EQ(hero->state()->GetMix("idle", "walk"), 0.05f);
    auto* ui = MakeSkeleton<engine::UISkeleton>("portrait");
    // The UI skeleton's controller is not an SKAnimCtl, so the call is skipped; the play that
    // follows shows the entity remains usable.
    SkeletonAnimControl::UpdateAnimationSorting(ui, "UI", 4);  // nothing for a UI skeleton
    SkeletonAnimControl::PlayAnimation(ui, "idle", true);
    EXPECT_EQ(ui->state()->GetCurrent(0)->animationName(), "idle");
}

TEST_F(SkeletonTest, DataQueriesAnswerInDataOrder) {
    auto* hero = MakeSkeleton();
    auto data = hero->dataAsset();
    EXPECT_EQ(SkeletonAnimControl::GetSkeletonAnimations(hero),
              (std::vector<std::string>{"idle", "walk", "attack", "Idle"}));
    EXPECT_EQ(SkeletonAnimControl::GetSkeletonSkinNames(data), (std::vector<std::string>{"default", "red"}));
    EXPECT_TRUE(SkeletonAnimControl::HasSkeletonAnimation(hero, "attack"));
    EXPECT_FALSE(SkeletonAnimControl::HasSkeletonAnimation(data, ""));
    engine::SceneObject* o = engine::SceneObject::Create("bare");
    auto* bare = o->AddComponent<engine::SkeletonComponent>();
    // A skeleton component with no data asset gives nullopt, not an empty list.
    EXPECT_FALSE(SkeletonAnimControl::GetSkeletonSkinNames(bare));
    auto steps = SkeletonAnimControl::GetEventDatas(data, "walk", "step");
    // Asserts instead of expecting, because the next line indexes the first element.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->intValue, 7);
    EXPECT_EQ(SkeletonAnimControl::GetAnimationEventTimeLines(data, "walk").size(), 1u);
    EXPECT_TRUE(SkeletonAnimControl::GetAnimationEvents(data, "nope").empty());
}

TEST_F(SkeletonTest, SkeletonControllerTargetsItsOwnObjectByDefault) {
    auto* hero = MakeSkeleton();
    // The entity is ready as soon as AddComponent returns, with controlTarget left unset so that
    // it falls back to the controller itself.
    auto* controller = hero->sceneObject().AddComponent<SkeletonController>();
    ASSERT_NE(controller->Controller(), nullptr);
    controller->Controller()->PlayAnimation("walk", true);
    EXPECT_EQ(hero->state()->GetCurrent(0)->animationName(), "walk");
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);  // not the facade's entity
}

TEST_F(SkeletonTest, SkAnimDataNamesItsTargetAndAnimations) {
    SkAnimData data;
    data.anims = {"idle", "walk"};
    struct Case {
        int index;
        const char* anim;
    };
    // With two names, indexes 0 and 1 are valid; -1 and 2 fall just outside either end and give
    // "".
    for (const Case& c : {Case{-1, ""}, Case{0, "idle"}, Case{1, "walk"}, Case{2, ""}})
        EXPECT_EQ(data.GetAnim(c.index), c.anim) << c.index;
    engine::LogCapture log;
    EXPECT_EQ(data.Controller(), nullptr);
    EXPECT_EQ(log.Count("未设置target"), 1);
    auto* hero = MakeSkeleton();
    // The failed call above cached nothing, so setting a target now is enough for the next call to
    // build an entity.
    data.target = hero;
    ASSERT_NE(data.Controller(), nullptr);
    // Both calls return the same cached entity.
    EXPECT_EQ(data.Controller(), data.Controller());
}

}  // namespace
}  // namespace VyrGame
