/*
 * Tests the switch rules of TriggerObject and the triggers built on it, inside a test world whose
 * clock the tests step by hand. CountTrigger stands at the end of most chains and counts the
 * actions that really ran, which can differ from the number of TurnOn and TurnOff calls. Make
 * creates a component on a new object, Counters builds a list of counting triggers, and
 * StepSeconds moves time past or just short of a delay.
 */
#include "framework/trigger/trigger_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "framework/testing/framework_fixture.h"
#include "framework/trigger/active_trigger.h"
#include "framework/trigger/busy_trigger.h"
#include "framework/trigger/change_parent_trigger.h"
#include "framework/trigger/change_sorting_trigger.h"
#include "framework/trigger/enable_trigger.h"
#include "framework/trigger/play_triggers.h"
#include "framework/trigger/random_trigger.h"
#include "framework/trigger/sequence_trigger.h"
#include "framework/trigger/trigger_by_busy.h"
#include "framework/trigger/trigger_on_awake.h"
#include "framework/trigger/trigger_on_start.h"
#include "framework/trigger/vyr_message.h"
#include "framework/trigger/wait_trigger.h"

namespace VyrGame {
namespace {

// Counts its on and off actions and when they ran.
class CountTrigger : public TriggerObject {
  public:
    int ons = 0;
    int offs = 0;
    // Optional and not owned; when null, only the counters record the actions. The vector must
    // outlive the trigger's last action.
    std::vector<std::string>* log = nullptr;
    std::string label;

    void TurnOnHandle() override {
        // The base call keeps HasTurnOn correct, which several tests check.
        TriggerObject::TurnOnHandle();
        ++ons;
        if (log) log->push_back(label + " on");
    }
    void TurnOffHandle() override {
        TriggerObject::TurnOffHandle();
        ++offs;
        if (log) log->push_back(label + " off");
    }
};

}  // namespace
}  // namespace VyrGame

// The namespaces are closed around this line so that the registration stands at global scope, as
// for the other triggers; the unnamed namespace still lets VyrGame::CountTrigger be found from
// here.
ENGINE_REFLECT(VyrGame::CountTrigger, "VyrGame.testing.CountTrigger") { t.Base<VyrGame::TriggerObject>(); }

namespace VyrGame {
namespace {

class TriggerTest : public testing::FrameworkTest {
  protected:
    template <class T>
    T* Make(const std::string& name = "Trigger") {
        return world().CreateObject(name)->AddComponent<T>();
    }
    // Returns the references that go into a trigger's list and appends the matching raw pointers
    // to `out` in the same order, so out[i] reads the counters of entry i when `out` starts empty.
    std::vector<engine::Ref<TriggerObject>> Counters(int n, std::vector<CountTrigger*>& out) {
        std::vector<engine::Ref<TriggerObject>> refs;
        for (int i = 0; i < n; ++i) {
            auto* c = Make<CountTrigger>("C" + std::to_string(i));
            out.push_back(c);
            refs.emplace_back(c);
        }
        return refs;
    }
    void StepSeconds(double s) { world().loop().StepSeconds(s); }
};

TEST_F(TriggerTest, RepeatFlagsDecideWhichSwitchesAreCarriedOut) {
    struct Case {
        bool multiOn, multiOff;
        int ons, offs;  // after on, on, off, off
    };
    // For {true, false} both TurnOn calls run, while the second TurnOff finds the trigger already
    // off and is refused, giving 2 and 1. The other rows follow in the same way.
    const Case cases[] = {{false, false, 1, 1}, {true, false, 2, 1}, {false, true, 1, 2}, {true, true, 2, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.multiOn) + std::to_string(k.multiOff));
        auto* t = Make<CountTrigger>();
        t->multiTurnOn = k.multiOn;
        t->multiTurnOff = k.multiOff;
        t->TurnOn();
        t->TurnOn();
        EXPECT_TRUE(t->IsTurnOn());
        t->TurnOff();
        t->TurnOff();
        EXPECT_FALSE(t->IsTurnOn());
        EXPECT_EQ(t->ons, k.ons);
        EXPECT_EQ(t->offs, k.offs);
        EXPECT_TRUE(t->HasTurnOn());
    }
    // An off while already off (never turned on) is ignored.
    auto* fresh = Make<CountTrigger>();
    fresh->TurnOff();
    EXPECT_EQ(fresh->offs, 0);
    EXPECT_FALSE(fresh->HasTurnOn());
    // Three flips from the off state go on, off, on, hence two on actions and one off action.
    fresh->Flip();
    fresh->Flip();
    fresh->Flip();
    EXPECT_EQ(fresh->ons, 2);
    EXPECT_EQ(fresh->offs, 1);
    EXPECT_TRUE(fresh->IsTurnOn());
}

TEST_F(TriggerTest, DelayedOnActionIsCancelledByTurnOffAndRestartedByASecondTurnOn) {
    auto* t = Make<CountTrigger>();
    t->turnOnDelay = 2.0f;
    t->TurnOn();
    EXPECT_TRUE(t->IsTurnOn());  // the switch state changes at once
    EXPECT_EQ(t->ons, 0);
    StepSeconds(1.0);
    t->TurnOff();
    EXPECT_FALSE(t->IsTurnOn());
    EXPECT_EQ(t->offs, 1);  // no off delay: at once
    // Four seconds after the TurnOn the two-second delay has long passed, so a count of 0 shows
    // that the call was cancelled and not merely late.
    StepSeconds(3.0);
    EXPECT_EQ(t->ons, 0);
    EXPECT_FALSE(t->HasTurnOn());

    // With multiTurnOn a second TurnOn restarts the delay.
    t->multiTurnOn = true;
    // The second TurnOn comes at 1.5 s and starts the two seconds afresh. At 3.0 s only 1.5 s of
    // them have passed, so nothing has run; at 3.5 s the action runs, and just once.
    t->TurnOn();
    StepSeconds(1.5);
    t->TurnOn();
    StepSeconds(1.5);
    EXPECT_EQ(t->ons, 0);
    StepSeconds(0.5);
    EXPECT_EQ(t->ons, 1);
    EXPECT_TRUE(t->HasTurnOn());
}

TEST_F(TriggerTest, DelayedOffActionIsCancelledByTurnOn) {
    auto* t = Make<CountTrigger>();
    t->turnOffDelay = 1.0f;
    t->TurnOn();
    t->TurnOff();
    EXPECT_EQ(t->offs, 0);
    StepSeconds(0.5);
    // Accepted without multiTurnOn, because the earlier TurnOff cleared the switch state at once
    // although its action is still waiting. This cancels that action and brings the on count to 2.
    t->TurnOn();
    StepSeconds(2.0);
    EXPECT_EQ(t->offs, 0);
    EXPECT_EQ(t->ons, 2);
    t->TurnOff();
    StepSeconds(1.0);
    EXPECT_EQ(t->offs, 1);
}

TEST_F(TriggerTest, DestroyingATriggerDropsItsPendingAction) {
    auto* t = Make<CountTrigger>();
    std::vector<std::string> log;
    // The log belongs to the test, so it can still be read once the trigger is destroyed; the
    // trigger's own counters could not.
    t->log = &log;
    t->label = "t";
    t->turnOnDelay = 0.5f;
    t->TurnOn();
    engine::World::Get().Destroy(t->sceneObject());
    StepSeconds(1.0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ActiveTriggerWithShowFalseHidesOnAndShowsOff) {
    auto* target = world().CreateObject("Target");
    auto* t = Make<ActiveTrigger>();
    t->show = false;
    t->target = engine::Ref<engine::SceneObject>(target);
    t->TurnOn();
    EXPECT_FALSE(target->activeSelf());
    // Shown again by hand, so that the next check can pass only if the second TurnOn really acts.
    target->SetActive(true);
    t->TurnOn();  // repeat flags are set at creation: carried out again
    EXPECT_FALSE(target->activeSelf());
    t->TurnOff();
    EXPECT_TRUE(target->activeSelf());

    // Without a target it switches its own object.
    auto* own = Make<ActiveTrigger>("Own");
    // Works on a trigger that was not turned on before, since multiTurnOff is set at creation;
    // `show` is true here, so off means hidden.
    own->TurnOff();
    EXPECT_FALSE(own->sceneObject().activeSelf());
}

TEST_F(TriggerTest, SequenceTriggerFiresEachEntryOnceUntilReset) {
    std::vector<CountTrigger*> c;
    auto* s = Make<SequenceTrigger>();
    s->triggers = Counters(3, c);
    s->multiTurnOn = true;
    // The entries are not turned off between rounds, so without this flag the first one would
    // refuse its second turn after ResetData.
    for (auto* t : c) t->multiTurnOn = true;
    // One call more than there are entries: the fourth is refused by CanTurnOn, so the index stays
    // at 3 and no entry runs twice.
    for (int i = 0; i < 4; ++i) s->TurnOn();
    EXPECT_EQ(c[0]->ons + c[1]->ons + c[2]->ons, 3);
    EXPECT_EQ(c[2]->ons, 1);
    EXPECT_EQ(s->CurrentIndex(), 3);
    s->ResetData();
    s->TurnOn();
    EXPECT_EQ(c[0]->ons, 2);

    // Without multiTurnOn each step needs a Finish (or TurnOff) in between.
    std::vector<CountTrigger*> d;
    auto* single = Make<SequenceTrigger>();
    single->triggers = Counters(2, d);
    single->TurnOn();
    // Refused because the sequence is still on, so the index does not move and the second entry
    // stays untouched.
    single->TurnOn();
    EXPECT_EQ(d[1]->ons, 0);
    single->Finish();
    single->TurnOn();
    EXPECT_EQ(d[1]->ons, 1);
    EXPECT_EQ(single->TriggerCount(), 2);
}

TEST_F(TriggerTest, ListsSkipMissingEntries) {
    std::vector<CountTrigger*> c;
    auto refs = Counters(2, c);
    // The list is now first counter, hole, second counter, so the second one is reached only if
    // the hole is skipped.
    refs.insert(refs.begin() + 1, engine::Ref<TriggerObject>());
    TurnTriggers(refs, true);
    EXPECT_EQ(c[0]->ons, 1);
    EXPECT_EQ(c[1]->ons, 1);

    // EnableTrigger: a hole in the list does not stop the entries after it.
    auto* e = Make<EnableTrigger>();
    auto* a = Make<CountTrigger>("A");
    auto* b = Make<CountTrigger>("B");
    // The counting triggers serve as plain components here; only their enabled flags are looked
    // at.
    e->scripts = {engine::Ref<engine::Component>(a), engine::Ref<engine::Component>(),
                  engine::Ref<engine::Component>(b)};
    e->enable = false;
    e->TurnOn();
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    e->TurnOff();
    EXPECT_TRUE(b->enabled());

    // PlayTriggers turns its list off with reverse; RandomTrigger with an
    // empty list does nothing but the base part.
    auto* p = Make<PlayTriggers>();
    p->triggers = refs;
    p->reverse = true;
    // Both counters are still on from TurnTriggers above, so they accept this one TurnOff without
    // multiTurnOff.
    p->TurnOn();
    EXPECT_EQ(c[0]->offs, 1);
    EXPECT_EQ(c[1]->offs, 1);
    auto* r = Make<RandomTrigger>();
    r->TurnOn();
    EXPECT_TRUE(r->HasTurnOn());
    // Needed because this trigger has no multiTurnOn: while on, it would refuse the next TurnOn.
    r->TurnOff();
    // A single entry makes the random pick certain. It was turned off through `p`, so it accepts a
    // second TurnOn.
    r->triggers = {engine::Ref<TriggerObject>(c[0])};
    r->TurnOn();
    EXPECT_EQ(c[0]->ons, 2);
}

TEST_F(TriggerTest, WaitTriggerFiresOnceInItsRangeRestartsAndStopsWhenDisabled) {
    std::vector<CountTrigger*> c;
    auto* w = Make<WaitTrigger>();
    w->triggers = Counters(1, c);
    w->randomWait = true;
    w->delayMin = 1.0f;
    w->delayMax = 2.0f;
    w->TurnOn();
    // 0.95 s lies below the shortest wait, and the next step reaches 2.05 s, past the longest one,
    // so both checks hold whichever wait was drawn.
    StepSeconds(0.95);
    EXPECT_EQ(c[0]->ons, 0);
    StepSeconds(1.1);
    EXPECT_EQ(c[0]->ons, 1);
    StepSeconds(3.0);
    EXPECT_EQ(c[0]->ons, 1);

    // A second TurnOn (multiTurnOn) before the end restarts the wait.
    w->randomWait = false;
    w->delay = 1.0f;
    w->multiTurnOn = true;
    // The counter is still on from the first wait and would otherwise refuse to count again.
    c[0]->multiTurnOn = true;
    w->TurnOn();
    StepSeconds(0.5);
    // Restarts the one-second wait at 0.5 s. At 1.25 s only 0.75 s of it has passed, so the count
    // is still 1; at 1.75 s it is over.
    w->TurnOn();
    StepSeconds(0.75);
    EXPECT_EQ(c[0]->ons, 1);
    StepSeconds(0.5);
    EXPECT_EQ(c[0]->ons, 2);

    // Disabling the component before the end: never turned on.
    w->TurnOn();
    w->SetEnabled(false);
    StepSeconds(2.0);
    EXPECT_EQ(c[0]->ons, 2);
    // The off action cancels a pending wait too.
    w->SetEnabled(true);
    w->TurnOn();
    w->TurnOff();
    StepSeconds(2.0);
    EXPECT_EQ(c[0]->ons, 2);
}

TEST_F(TriggerTest, BusyGatesTriggerByBusyAndMessagesRunTheirHandles) {
    auto* busy = Make<BusyTrigger>();
    auto* gate = Make<TriggerByBusy>();
    gate->busyTrigger = engine::Ref<BusyTrigger>(busy);
    std::vector<std::string> ran;
    gate->beforeHandles.AddListener(engine::Delegate<>([&] { ran.push_back("before"); }));
    gate->afterHandles.AddListener(engine::Delegate<>([&] { ran.push_back("after"); }));
    // The busy trigger has not been turned on yet, so this call takes the `beforeHandles` branch;
    // the next one comes after it is busy.
    gate->TurnOn();
    busy->TurnOn();
    gate->TurnOn();  // multiTurnOn is set at creation
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(gate->HasTurnOn());

    auto* msg = Make<VyrMessage>();
    int count = 0;
    msg->handles.AddListener(engine::Delegate<>([&] { ++count; }));
    msg->TurnOn();
    // Runs the handles again although the test sets no repeat flag.
    msg->TurnOn();
    EXPECT_EQ(count, 2);
}

TEST_F(TriggerTest, ChangeParentKeepsWorldOrLocalPose) {
    // Each mode gets new objects, so the first move cannot affect the second.
    for (bool zero : {false, true}) {
        auto* parent = world().CreateObject("Parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        auto* child = world().CreateObject("Child");
        child->transform().SetLocalPosition({1, 2, 0});
        auto* t = Make<ChangeParentTrigger>();
        t->target = engine::Ref<engine::Transform>(&child->transform());
        t->newParent = engine::Ref<engine::Transform>(&parent->transform());
        t->setPositionZero = zero;
        t->TurnOn();
        EXPECT_EQ(child->transform().parent(), &parent->transform());
        // Keeping world x at 1 under a parent at 10 gives local 1 - 10 = -9; keeping the local
        // values leaves 1.
        EXPECT_FLOAT_EQ(child->transform().localPosition().x, zero ? 1.0f : -9.0f);
    }
}

TEST_F(TriggerTest, ChangeSortingRemembersAndRestoresLayerAndOrder) {
    engine::LogCapture log;  // the layer names need not exist in the project
    auto* r = world().CreateObject("Sprite")->AddComponent<engine::SpriteRenderer>();
    // Start values that differ from the trigger's own, so that both the change and the restore are
    // visible.
    r->SetSortingLayerName("Back");
    r->SetSortingOrder(3);
    auto* t = Make<ChangeSortingTrigger>();
    t->targetRender = engine::Ref<engine::Renderer>(r);
    t->sortingLayer = "Front";
    t->overrideOrder = true;
    t->sortingOrder = 9;
    t->TurnOn();
    EXPECT_EQ(r->sortingLayerName(), "Front");
    EXPECT_EQ(r->sortingOrder(), 9);
    t->TurnOff();
    EXPECT_EQ(r->sortingLayerName(), "Back");
    EXPECT_EQ(r->sortingOrder(), 3);

    // Without a layer name only the order moves; without a renderer nothing.
    t->sortingLayer = "";
    // The off action has put the order back to 3, so reading 9 below proves that this call set it
    // again.
    t->TurnOn();
    EXPECT_EQ(r->sortingLayerName(), "Back");
    EXPECT_EQ(r->sortingOrder(), 9);
    auto* none = Make<ChangeSortingTrigger>();
    none->TurnOn();
    none->TurnOff();
    // The base handler runs before the renderer check, so the on action is recorded even though
    // there is nothing to sort.
    EXPECT_TRUE(none->HasTurnOn());
}

TEST_F(TriggerTest, StartersTurnTheirListsOn) {
    std::vector<CountTrigger*> c;
    auto refs = Counters(2, c);
    // Before the launcher made the framework ready, TriggerOnAwake does nothing.
    auto* early = world().CreateObject("Early");
    // Inactive while the component is added and its list filled, so that the list is in place when
    // activation wakes the trigger.
    early->SetActive(false);
    early->AddComponent<TriggerOnAwake>()->triggers = refs;
    early->SetActive(true);
    EXPECT_EQ(c[0]->ons, 0);

    Visitor::IsReady = true;
    auto* late = world().CreateObject("Late");
    late->SetActive(false);
    // Only the first counter is listed, which leaves the second at 0 for the TriggerOnStart check
    // below.
    late->AddComponent<TriggerOnAwake>()->triggers = {refs[0]};
    late->SetActive(true);
    EXPECT_EQ(c[0]->ons, 1);

    world().CreateObject("Start")->AddComponent<TriggerOnStart>()->triggers = {refs[1]};
    EXPECT_EQ(c[1]->ons, 0);
    // TriggerOnStart acts during the next step, not when the component is added, so the count is
    // checked on both sides of it.
    Step();
    EXPECT_EQ(c[1]->ons, 1);
}

}  // namespace
}  // namespace VyrGame
