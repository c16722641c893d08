/*
 * Drives the skeleton triggers with a fixed step of 0.1 s, so Step(n) advances the world by n
 * tenths of a second. A test configures a trigger, turns it on or off, steps the world, and then
 * compares the callbacks recorded in the journal and the animation on track 0 with what it
 * expects. The step counts follow from the animation lengths: "attack" lasts 0.3 s, "walk" 0.5 s
 * and "idle" 1 s. Changing the step or those lengths changes the expected results.
 */
#include "framework/skeleton/sk_anim_trigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/log/log_capture.h"
#include "engine/math/random.h"
#include "engine/res/scene_file.h"
#include "framework/skeleton/random_anim_trigger.h"
#include "framework/skeleton/skeleton_test_fixture.h"

namespace VyrGame {
namespace {

// GoogleTest builds a new fixture for each test, so the journal starts empty; a test with a second
// phase clears it itself.
class SkTriggerTest : public testing::SkeletonTest {
  protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        world().loop().SetStep(0.1);
        Step(1);  // a frame has run, so "this frame's delta" is 0.1 s
    }
    // Appends `name` to the journal whenever the list is invoked.
    void Journal(engine::CallbackList<>& list, const std::string& name) {
        list.AddListener(engine::Delegate<>([this, name] { journal.push_back(name); }));
    }
    // The four lists log different words, so the journal shows which callbacks ran and also in
    // what order.
    SKAnimTrigger* MakeTrigger(engine::SkeletonComponent* hero) {
        auto* t = hero->sceneObject().AddComponent<SKAnimTrigger>();
        Journal(t->onHandles, "on");
        Journal(t->onFinishHandles, "onFinish");
        Journal(t->offHandles, "off");
        Journal(t->offFinishHandles, "offFinish");
        return t;
    }
    // With no entry on track 0 this gives an empty string, so names can be compared without a null
    // check.
    static std::string Track0(engine::SkeletonAnimator* s) {
        auto entry = s->state()->GetCurrent(0);
        return entry ? entry->animationName() : "";
    }

    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(SkTriggerTest, AutoTurnOffRunsOnFinishThenPlaysTheTurnOffAnimation) {
    auto* hero = MakeSkeleton();
    auto* t = MakeTrigger(hero);
    t->turnOn = "attack";  // 0.3 s
    t->turnOff = "walk";   // 0.5 s
    t->autoTurnOff = true;

    t->TurnOn();
    EXPECT_EQ(journal, Names{"on"});
    EXPECT_EQ(Track0(hero), "attack");
    // Four steps make 0.4 s, past the end of "attack" at 0.3 s. Its completion logs onFinish, and
    // the automatic turn-off then logs off and starts "walk" without a call from the test.
    Step(4);
    EXPECT_EQ(journal, (Names{"on", "onFinish", "off"}));
    EXPECT_FALSE(t->IsTurnOn());
    EXPECT_EQ(Track0(hero), "walk");
    // Another 0.6 s takes "walk" past its 0.5 s. The trigger is off by now, so this completion
    // goes to offFinish.
    Step(6);
    EXPECT_EQ(journal, (Names{"on", "onFinish", "off", "offFinish"}));
    Step(10);  // a finished, non-looping animation completes once
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SkTriggerTest, LoopingAnimationsReportEveryCompletedLoopToTheCurrentSide) {
    auto* hero = MakeSkeleton();
    auto* t = MakeTrigger(hero);
    t->turnOn = "attack";  // 0.3 s, looping
    t->turnOnLoop = true;
    t->turnOff = "walk";   // 0.5 s, looping
    t->turnOffLoop = true;

    t->TurnOn();
    Step(10);  // 1.0 s: loops end at 0.3, 0.6, 0.9
    EXPECT_EQ(journal, (Names{"on", "onFinish", "onFinish", "onFinish"}));
    // Clearing the journal here makes the second check count only what happens from the turn-off
    // on.
    journal.clear();
    t->TurnOff();
    Step(11);  // 1.1 s: loops end at 0.5, 1.0
    EXPECT_EQ(journal, (Names{"off", "offFinish", "offFinish"}));
    ASSERT_TRUE(hero->state()->GetCurrent(0));
    EXPECT_TRUE(hero->state()->GetCurrent(0)->loop());
}

TEST_F(SkTriggerTest, EmptySkAnimMeansTheOwnObjectAndWorksOnTheFirstTurnOn) {
    // A trigger on its own skeleton, never asked for SkAnim before.
    auto* hero = MakeSkeleton();
    auto* own = MakeTrigger(hero);
    own->turnOn = "walk";
    // The query does the lookup itself, so this is the call that fills the empty skAnim.
    EXPECT_TRUE(own->CanTurnOn());
    own->TurnOn();
    EXPECT_TRUE(own->IsTurnOn());
    EXPECT_EQ(Track0(hero), "walk");
    // The reference is filled with the transform, not with the skeleton component; SkAnim then
    // finds the skeleton on the transform's object.
    EXPECT_EQ(own->skAnim.get(), &hero->transform());
    EXPECT_EQ(own->SkAnim(), hero);

    // A trigger elsewhere that names the skeleton's object plays there.
    auto* other = MakeSkeleton("other");
    auto* remote = world().CreateObject("Switch")->AddComponent<SKAnimTrigger>();
    // This has to be set before the first lookup, which would otherwise fill skAnim with the
    // transform of "Switch".
    remote->skAnim = &other->transform();
    remote->turnOn = "attack";
    remote->TurnOn();
    EXPECT_EQ(Track0(other), "attack");
    EXPECT_EQ(Track0(hero), "walk");

    // No skeleton anywhere: the trigger still switches; plays do nothing,
    // quietly.
    engine::LogCapture log;
    auto* bare = world().CreateObject("Bare")->AddComponent<SKAnimTrigger>();
    bare->turnOn = "walk";
    bare->TurnOn();
    // The lookup filled skAnim with the object's own transform, so the trigger's test of that
    // reference passes although no skeleton was found.
    EXPECT_TRUE(bare->IsTurnOn());
    EXPECT_EQ(bare->SkAnim(), nullptr);
    EXPECT_FALSE(bare->PlayAnimation("walk", true));
    bare->TurnOff();
    EXPECT_FALSE(bare->IsTurnOn());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SkTriggerTest, ImmediatelyShowsTheFirstFrameOfTheNewAnimationAtOnce) {
    struct Case {
        bool immediately;
        double trackTimeAfterTurn;
    };
    // With the immediate update the new entry has already advanced by the last frame's 0.1 s;
    // without it the entry waits at 0.0 for the next step.
    for (const Case c : {Case{false, 0.0}, Case{true, 0.1}}) {
        SCOPED_TRACE(c.immediately);
        auto* hero = MakeSkeleton();
        auto* t = MakeTrigger(hero);
        t->turnOn = "walk";
        t->turnOnImmediately = c.immediately;
        t->turnOff = "idle";
        t->turnOffImmediately = c.immediately;
        t->TurnOn();
        ASSERT_EQ(Track0(hero), "walk");
        EXPECT_NEAR(hero->state()->GetCurrent(0)->trackTime(), c.trackTimeAfterTurn, 1e-6);
        // "idle" is a new entry, so its time starts from zero again, whatever "walk" had reached.
        t->TurnOff();
        ASSERT_EQ(Track0(hero), "idle");
        EXPECT_NEAR(hero->state()->GetCurrent(0)->trackTime(), c.trackTimeAfterTurn, 1e-6);
    }
}

TEST_F(SkTriggerTest, ResetStateCancelsAPendingDelayedTurnOnAndTurnsOff) {
    auto* hero = MakeSkeleton();
    auto* t = MakeTrigger(hero);
    t->turnOn = "walk";
    t->turnOff = "idle";
    t->turnOnDelay = 1.0f;
    t->TurnOn();
    // Only half of the 1 s delay passes, so the on action is still pending when the state is
    // reset.
    Step(5);
    EXPECT_TRUE(journal.empty());
    t->ResetState();
    EXPECT_FALSE(t->IsTurnOn());
    // One more second covers both the moment the delayed action was due, 0.5 s from here, and the
    // whole length of "idle".
    Step(10);
    // The delayed on action never ran; "idle" (1 s) played once to its end.
    EXPECT_EQ(journal, (Names{"off", "offFinish"}));
    EXPECT_EQ(Track0(hero), "idle");
    EXPECT_FALSE(t->HasTurnOn());
}

TEST_F(SkTriggerTest, DestroyingATriggerRemovesItsSkeletonsFacadeController) {
    auto* hero = MakeSkeleton();
    auto* t = world().CreateObject("Switch")->AddComponent<SKAnimTrigger>();
    // Any component on the skeleton's object will do: here it is the skeleton component itself
    // instead of the transform.
    t->skAnim = hero;
    t->turnOn = "attack";
    t->turnOnLoop = true;
    t->TurnOn();
    EXPECT_EQ(SkeletonAnimControl::Count(), 1u);
    // The skeleton sits on another object and outlives the trigger, so the controller has to be
    // removed by the trigger's own destruction.
    world().DestroyNow(t->sceneObject());
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);
    Step(10);  // the skeleton loops on; nothing calls into the destroyed trigger
    EXPECT_EQ(Track0(hero), "attack");

    auto* r = world().CreateObject("Random")->AddComponent<RandomAnimTrigger>();
    r->skAnim = hero;
    r->animations = {"walk"};
    r->TurnOn();
    EXPECT_EQ(SkeletonAnimControl::Count(), 1u);
    // This time only the component is destroyed and its object stays, yet the controller has to go
    // just the same.
    world().DestroyNow(*r);
    EXPECT_EQ(SkeletonAnimControl::Count(), 0u);
}

TEST_F(SkTriggerTest, RandomAnimTriggerRestartsItsOnlyAnimationOnEveryTurnOn) {
    auto* hero = MakeSkeleton();
    auto* r = hero->sceneObject().AddComponent<RandomAnimTrigger>();
    // Lets the second TurnOn act while the trigger is still on, as the test never turns it off in
    // between.
    r->multiTurnOn = true;
    r->animations = {"walk"};  // 0.5 s
    Journal(r->onHandles, "on");
    Journal(r->onFinishHandles, "finish");

    r->TurnOn();
    Step(3);
    auto first = hero->state()->GetCurrent(0);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->trackTime(), 0.3, 1e-6);
    r->TurnOn();
    auto second = hero->state()->GetCurrent(0);
    // A different entry proves a real restart; the same one would mean that the second play was
    // ignored.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->animationName(), "walk");
    EXPECT_NEAR(second->trackTime(), 0.0, 1e-6);
    // The second play needs 0.5 s, so 0.6 s takes it past its end. Had the first play kept its
    // completion, the journal would hold two finishes.
    Step(6);
    EXPECT_EQ(journal, (Names{"on", "on", "finish"}));  // the first play's completion went with it
}

TEST_F(SkTriggerTest, RandomAnimTriggerDrawsFromItsWholeListAndSurvivesAnEmptyOne) {
    engine::Random::InitState(11);
    auto* hero = MakeSkeleton();
    auto* r = hero->sceneObject().AddComponent<RandomAnimTrigger>();
    r->multiTurnOn = true;
    r->animations = {"idle", "walk", "attack"};
    std::vector<std::string> seen;
    // With three equally likely names, the chance that 40 draws miss a given one is (2/3)^40,
    // about 1 in 11 million, and the fixed seed makes the sequence repeatable.
    for (int i = 0; i < 40; ++i) {
        r->TurnOn();
        const std::string name = Track0(hero);
        ASSERT_TRUE(name == "idle" || name == "walk" || name == "attack") << name;
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
    }
    EXPECT_EQ(seen.size(), 3u);

    engine::LogCapture log;
    auto* empty = MakeSkeleton("empty")->sceneObject().AddComponent<RandomAnimTrigger>();
    Journal(empty->onHandles, "on");
    journal.clear();
    empty->TurnOn();
    // The listeners run before the list is tested for being empty, so the turn-on is reported
    // although nothing plays.
    EXPECT_EQ(journal, Names{"on"});
    EXPECT_TRUE(empty->IsTurnOn());
    EXPECT_TRUE(empty->HasTurnOn());
    // The early return also comes before the play that clears the name, so track 0 gets no entry
    // at all.
    EXPECT_FALSE(empty->SkAnim()->state()->GetCurrent(0));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SkTriggerTest, SceneDataChainsATriggersFinishToAnotherTrigger) {
    // The door's skeleton opens; when the opening completes, its finish list
    // turns the light's trigger on, which plays on the light's own skeleton.
    const char* text = R"({"objects": [
        {"id": 1, "name": "Door", "components": [
            {"id": 2, "type": "engine.SkeletonComponent", "fields": {"skeletonDataAsset": {"asset": "Skeletons/hero"}}},
            {"id": 3, "type": "VyrGame.SKAnimTrigger", "fields": {"skAnim": {"ref": 2}, "turnOn": "attack",
                "onFinishHandles": [{"target": {"ref": 6}, "method": "TurnOn"}]}}]},
        {"id": 4, "name": "Light", "components": [
            {"id": 5, "type": "engine.SkeletonComponent", "fields": {"skeletonDataAsset": {"asset": "Skeletons/hero"}}},
            {"id": 6, "type": "VyrGame.SKAnimTrigger", "fields": {"turnOn": "walk", "turnOnLoop": true}}]}
    ]})";
    // The capture starts before parsing, so the final check covers the parsing, the building and
    // both plays.
    engine::LogCapture log;
    auto doc = engine::SceneFile::Parse(text, "test.scene.json");
    ASSERT_TRUE(doc.has_value());
    // Component 3 refers to component 6, which comes later in the text, so the build has to
    // resolve forward references.
    auto roots = engine::SceneFile::Build(*doc);
    // The count is asserted because the lines below index roots 0 and 1 directly.
    ASSERT_EQ(roots.size(), 2u);
    auto* door = roots[0]->GetComponent<engine::SkeletonComponent>();
    auto* light = roots[1]->GetComponent<engine::SkeletonComponent>();
    auto* open = roots[0]->GetComponent<SKAnimTrigger>();
    ASSERT_NE(open, nullptr);
    open->TurnOn();
    EXPECT_EQ(Track0(door), "attack");
    EXPECT_EQ(Track0(light), "");
    // "attack" ends at 0.3 s, within these four steps, and its finish list calls TurnOn on the
    // light's trigger by name.
    Step(4);
    EXPECT_EQ(Track0(light), "walk");
    EXPECT_TRUE(roots[1]->GetComponent<SKAnimTrigger>()->IsTurnOn());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace VyrGame
