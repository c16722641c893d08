/*
 * Tests the state machine with states that write their enter, update and exit calls into one log,
 * which also takes the machine's change and finish notices. Comparing that log with an expected
 * list checks both which calls happened and in what order. A typical test builds a machine, steps
 * the world so the first state is entered, clears the log and then acts. The last two tests cover
 * helpers around the machine: an action that switches triggers and a trigger that changes states.
 */
#include "framework/state/vyr_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "framework/state/simple_state.h"
#include "framework/state/trigger_action.h"
#include "framework/testing/framework_fixture.h"
#include "framework/trigger/change_state_trigger.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {
namespace {

// Writes "<label> enter|update|exit" to a shared log.
class RecState : public SimpleState {
  public:
    std::vector<std::string>* log = nullptr;
    std::string label;

    void OnEnterHandle() override {
        // The base goes first, so the state's actions have had the step before the line is
        // written.
        SimpleState::OnEnterHandle();
        if (log) log->push_back(label + " enter");
    }
    void OnUpdateHandle() override {
        SimpleState::OnUpdateHandle();
        if (log) log->push_back(label + " update");
    }
    void OnExitHandle() override {
        SimpleState::OnExitHandle();
        if (log) log->push_back(label + " exit");
    }
};

class Switch : public TriggerObject {};

class StateMachineTest : public testing::FrameworkTest {
  protected:
    // A machine on "Machine" with n recording states, each on its own child.
    VyrStateMachine* MakeMachine(int n, int first = 0) {
        auto* obj = world().CreateObject("Machine");
        // Kept inactive while it is filled, so nothing starts before the first index and the
        // states are in place.
        obj->SetActive(false);
        auto* m = obj->AddComponent<VyrStateMachine>();
        m->firstStateIndex = first;
        for (int i = 0; i < n; ++i) {
            auto* s = world().CreateObject("S" + std::to_string(i), &obj->transform())->AddComponent<RecState>();
            s->log = &log_;
            s->label = "s" + std::to_string(i);
            states_.push_back(s);
            m->totalStates.emplace_back(s);
        }
        obj->SetActive(true);
        // Added after activation, yet the first change is still heard, because the first state is
        // entered during the first Step.
        m->OnStateChanged.Add(engine::Delegate<>([this] { log_.push_back("changed"); }));
        m->OnStateFinished.Add(engine::Delegate<int>([this](int i) { log_.push_back("finished " + std::to_string(i)); }));
        return m;
    }

    std::vector<std::string> log_;
    // Grows with each MakeMachine call, so a test that builds several machines clears it before
    // each one.
    std::vector<RecState*> states_;
};

TEST_F(StateMachineTest, EntersTheFirstStateBeforeItsFirstFrameAndDrivesIt) {
    VyrStateMachine* m = MakeMachine(2, 1);
    EXPECT_EQ(m->CurrentState(), nullptr);
    Step();
    // Entry and first update fall in the same step. State 0 stays silent because the first index
    // is 1.
    EXPECT_EQ(log_, (std::vector<std::string>{"s1 enter", "changed", "s1 update"}));
    EXPECT_EQ(m->CurrentIndex(), 1);
    // No state was current before the first change, so the last state is null and its index is -1.
    EXPECT_EQ(m->LastIndex(), -1);
    EXPECT_TRUE(states_[1]->IsEnter());
    EXPECT_TRUE(states_[1]->HasEntered());

    // A disabled machine keeps its state but neither drives nor changes it.
    m->SetEnabled(false);
    log_.clear();
    Step();
    m->ChangeState(0);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(m->CurrentIndex(), 1);
}

TEST_F(StateMachineTest, NegativeFirstIndexMeansNoStateUntilChanged) {
    VyrStateMachine* m = MakeMachine(2, -1);
    // Two frames show that the start is not merely put off to a later frame.
    Step(2);
    EXPECT_EQ(m->CurrentState(), nullptr);
    m->ChangeState(0);
    EXPECT_EQ(m->CurrentIndex(), 0);
}

TEST_F(StateMachineTest, IndexOutsideTheArrayIsLoggedAndTheStateKept) {
    VyrStateMachine* m = MakeMachine(3);
    Step();
    // With three states the valid indices are 0 to 2, so 3 is the first one past the end.
    for (int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        // A new capture in each round, so every index has to produce its own message.
        engine::LogCapture capture;
        log_.clear();
        m->ChangeState(index, true);
        EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Machine找不到状态：" + std::to_string(index)));
        EXPECT_EQ(m->CurrentIndex(), 0);
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(m->GetState(index), nullptr);
    }
    // SetToFirstState with a negative first index takes the same path.
    m->firstStateIndex = -2;
    engine::LogCapture capture;
    m->SetToFirstState();
    // This also shows that the test runs in play mode, since outside it SetToFirstState returns
    // before any lookup.
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Machine找不到状态：-2"));
    EXPECT_EQ(m->CurrentIndex(), 0);
}

TEST_F(StateMachineTest, ChangesExitEnterAndNotifyButNotForTheCurrentState) {
    VyrStateMachine* m = MakeMachine(3);
    Step();
    log_.clear();
    m->ChangeState(0);
    EXPECT_TRUE(log_.empty());

    m->ChangeState(2, true);
    EXPECT_EQ(log_, (std::vector<std::string>{"s0 exit", "s2 enter", "changed"}));
    EXPECT_TRUE(states_[2]->EnterProperty().justUnlock);
    EXPECT_EQ(m->LastIndex(), 0);
    EXPECT_TRUE(m->EqualsCurrentState(states_[2]));

    // Exit leaves no state and keeps the last one.
    log_.clear();
    m->Exit();
    EXPECT_EQ(log_, std::vector<std::string>{"s2 exit"});
    EXPECT_EQ(m->CurrentState(), nullptr);
    // The change from 0 to 2 stored this value, and Exit does not write it.
    EXPECT_EQ(m->LastIndex(), 0);
    // Changing to none: no notice.
    m->ChangeState(1);
    log_.clear();
    m->ChangeState(nullptr, false);
    EXPECT_EQ(log_, std::vector<std::string>{"s1 exit"});
}

TEST_F(StateMachineTest, DisabledStateBecomesCurrentWithoutEnterAndStillNotifies) {
    VyrStateMachine* m = MakeMachine(2);
    Step();
    states_[1]->SetEnabled(false);
    log_.clear();
    m->ChangeState(1);
    // The line "s1 enter" is missing because a disabled state ignores the enter step, but the
    // machine goes on to its listeners.
    EXPECT_EQ(log_, (std::vector<std::string>{"s0 exit", "changed"}));
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_FALSE(states_[1]->IsEnter());

    // A state deactivated while current stays entered: it cannot be exited.
    states_[1]->SetEnabled(true);
    // State 1 was never entered, so its exit does nothing even though it is enabled again.
    m->ChangeState(0);
    // An inactive object makes the state uncontrollable, so the exit that follows returns before
    // it clears the mark.
    states_[0]->sceneObject().SetActive(false);
    m->ChangeState(1);
    EXPECT_TRUE(states_[0]->IsEnter());
}

TEST_F(StateMachineTest, FinishStateReachesListenersOnlyForTheCurrentState) {
    VyrStateMachine* m = MakeMachine(3);
    Step();
    m->ChangeState(2);
    log_.clear();
    m->FinishState(states_[1]);
    EXPECT_TRUE(log_.empty());
    // Goes through the state itself, which knows its machine from the entry.
    states_[2]->FinishState();
    EXPECT_EQ(log_, std::vector<std::string>{"finished 2"});
}

TEST_F(StateMachineTest, TriggerActionTurnsOnAtEntryAndOffAtExitOnlyWhenAsked) {
    for (bool offWhenExit : {false, true}) {
        SCOPED_TRACE(offWhenExit);
        states_.clear();
        // With -1 nothing is entered until the action has been attached below.
        VyrStateMachine* m = MakeMachine(2, -1);
        auto* sw = world().CreateObject("Switch")->AddComponent<Switch>();
        auto* action = states_[0]->sceneObject().AddComponent<TriggerAction>();
        action->triggers = {engine::Ref<TriggerObject>(sw)};
        action->offTriggersWhenExit = offWhenExit;
        int exits = 0;
        action->exitEvent.AddListener(engine::Delegate<>([&] { ++exits; }));
        states_[0]->actions = {engine::Ref<BaseAction>(action)};

        m->ChangeState(0);
        EXPECT_TRUE(sw->IsTurnOn());
        EXPECT_TRUE(action->IsEnter());
        m->ChangeState(1);
        EXPECT_EQ(exits, 1);
        // The switch stays on after the first round's exit, where the flag is false, and goes off
        // in the second.
        EXPECT_EQ(sw->IsTurnOn(), !offWhenExit);
    }
}

TEST_F(StateMachineTest, ChangeStateTriggerSubscribesOnceAndReportsItsOwnIndex) {
    VyrStateMachine* m = MakeMachine(3);
    Step();
    auto* t = world().CreateObject("Changer")->AddComponent<ChangeStateTrigger>();
    t->stateMachine = engine::Ref<VyrStateMachine>(m);
    t->newIndex = 1;
    t->multiTurnOn = true;
    int finishes = 0;
    t->onStateFinish.AddListener(engine::Delegate<>([&] { ++finishes; }));
    t->TurnOn();
    // A second subscription here would raise the finish count below to 2.
    t->TurnOn();
    EXPECT_EQ(m->CurrentIndex(), 1);
    EXPECT_TRUE(t->IsRegister());
    states_[1]->FinishState();
    EXPECT_EQ(finishes, 1);  // one subscription
    m->ChangeState(2);
    states_[2]->FinishState();
    EXPECT_EQ(finishes, 1);  // another index

    // forceEnter enters the current state again.
    m->ChangeState(1);
    t->forceEnter = true;
    log_.clear();
    t->TurnOn();
    // A plain change to the current state logs nothing, so the exit and enter lines prove the
    // restart.
    EXPECT_EQ(log_, (std::vector<std::string>{"s1 exit", "s1 enter", "changed"}));

    t->TurnOff();
    EXPECT_FALSE(t->IsRegister());
    // State 1 is still current, so the machine does notify its listeners; the count holds because
    // the trigger no longer listens.
    states_[1]->FinishState();
    EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::Switch, "VyrGame.testing.Switch") { t.Base<VyrGame::TriggerObject>(); }
