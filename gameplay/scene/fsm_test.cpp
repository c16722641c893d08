/*
 * Checks the state machine through the order of its hooks. States push a word and their number
 * into one log, and the tests compare what was added since the last look. The first two tests
 * drive a plain Fsm in code, for the normal order and for the errors thrown on misuse. The last
 * one runs the machine as a scene component, where activation, world steps and destruction lead to
 * the hooks.
 */
#include "gameplay/scene/fsm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "gameplay/scene/door.h"

namespace Brinmor4 {
namespace {

// AddState creates the states without arguments, so they reach the log through this pointer, which
// is set only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// The machine holds one state per class, so every N gives a class of its own with the same code.
template <int N>
class Recorded : public FsmState {
  public:
    void OnInit() override { g_log->push_back("init" + std::to_string(N)); }
    void OnEnter() override { g_log->push_back("enter" + std::to_string(N)); }
    void OnLeave() override { g_log->push_back("leave" + std::to_string(N)); }
    void OnShutDown() override { g_log->push_back("shutdown" + std::to_string(N)); }
};
using A = Recorded<1>;
using B = Recorded<2>;

class FsmTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // Swapping hands over the entries and empties the log, so an expectation sees only the hooks
    // run since the previous call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(FsmTest, ChangesLeaveBeforeEnterAndShutDownLeavesThenShutsAllDown) {
    Fsm fsm;
    fsm.AddState<A>();
    fsm.AddState<B>();
    EXPECT_EQ(Take(), (Log{"init1", "init2"}));
    EXPECT_EQ(fsm.StateCount(), 2);
    EXPECT_EQ(fsm.Current(), nullptr);

    fsm.Change<A>();
    EXPECT_EQ(Take(), (Log{"enter1"}));
    fsm.Change<B>();
    EXPECT_EQ(Take(), (Log{"leave1", "enter2"}));
    // Changing to the current state leaves and enters it again.
    fsm.Change<B>();
    EXPECT_EQ(Take(), (Log{"leave2", "enter2"}));
    EXPECT_EQ(fsm.Current(), fsm.GetState<B>());

    // Removing the current state runs no hook and keeps it current.
    IFsmState* current = fsm.Current();
    fsm.RemoveState<B>();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(fsm.Current(), current);
    EXPECT_EQ(fsm.StateCount(), 1);
    EXPECT_FALSE(fsm.Contains<B>());

    // B is no longer held but still current, so it gets its leave here and no shutdown, while A,
    // held but not current, gets only its shutdown.
    fsm.ShutDown();
    EXPECT_EQ(Take(), (Log{"leave2", "shutdown1"}));
    EXPECT_EQ(fsm.StateCount(), 0);
    EXPECT_EQ(fsm.Current(), nullptr);
}

TEST_F(FsmTest, MisuseThrowsItsTextBeforeAnyHook) {
    Fsm fsm;
    fsm.AddState<A>();
    fsm.Change<A>();
    Take();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The typeid and the typed calls word the same mistake differently, so both are listed.
    // Messages are compared whole, down to the trailing space of the removal texts.
    const Case cases[] = {
        {"a second state of one class", [&] { fsm.AddState<A>(); },
         "Brinmor4.(anonymous namespace).Recorded<1> Fsm State Already Exist !"},
        {"change to a class not held", [&] { fsm.Change(typeid(B)); },
         "Next State Brinmor4.(anonymous namespace).Recorded<2> Is Invalid !"},
        {"typed change to a class not held", [&] { fsm.Change<B>(); }, "Brinmor4.Fsm Next State Is Invalid !"},
        {"typed removal of a class not held", [&] { fsm.RemoveState<B>(); },
         "Brinmor4.(anonymous namespace).Recorded<2> Fsm State Is Invalid ! "},
        {"removal of a class not held", [&] { fsm.RemoveState(typeid(B)); },
         "Brinmor4.(anonymous namespace).Recorded<2> Fsm State Is Not State Of FSM Brinmor4.Fsm ! "},
        {"a class that is no state class", [&] { fsm.Change(typeid(NormalDoor)); },
         "Brinmor4.NormalDoor Is Not Assigned From Brinmor4.IFsmState"},
        {"lookup of a class that is no state class", [&] { fsm.GetState(typeid(NormalDoor)); },
         "Brinmor4.NormalDoor Is Not Assigned From Brinmor4.IFsmState"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const engine::ProgrammingError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
        // A rejected call must leave the machine as it was: no hook run and still one state held.
        EXPECT_TRUE(Take().empty()) << c.what;
        EXPECT_EQ(fsm.StateCount(), 1) << c.what;
    }
}

// Scene states that record their hooks, each of its own class.
template <int N>
class SceneState : public BaseFsmStateObject {
  public:
    void OnInit() override {
        BaseFsmStateObject::OnInit();
        g_log->push_back("init" + std::to_string(N));
    }
    void OnEnter() override {
        BaseFsmStateObject::OnEnter();
        g_log->push_back("enter" + std::to_string(N));
    }
    void OnLeave() override {
        BaseFsmStateObject::OnLeave();
        g_log->push_back("leave" + std::to_string(N));
    }
    void OnShutDown() override {
        BaseFsmStateObject::OnShutDown();
        g_log->push_back("shutdown" + std::to_string(N));
    }
};

TEST_F(FsmTest, SceneMachineAddsAtCreationEntersTheFirstAndShutsDownWhenDestroyed) {
    engine::World world;
    engine::SceneObject* object = engine::SceneObject::Create("Lights");
    // Kept inactive while it is put together, so that no hook runs before fsmStates is filled.
    object->SetActive(false);
    auto* dark = object->AddComponent<SceneState<1>>();
    auto* lit = object->AddComponent<SceneState<2>>();
    auto* fsm = object->AddComponent<FsmObject>();
    fsm->fsmStates = {dark, lit};
    object->SetActive(true);
    EXPECT_EQ(Take(), (Log{"init1", "init2"}));
    // Activation ran only the init hooks; the first listed state is entered during this step.
    world.Step();
    EXPECT_EQ(Take(), (Log{"enter1"}));

    // The change trigger switches the machine, also to the current state.
    engine::SceneObject* switchObject = engine::SceneObject::Create("Switch");
    auto* trigger = switchObject->AddComponent<FsmChangeStateTrigger>();
    trigger->fsmObject = fsm;
    trigger->targetState = lit;
    // The first turn-on goes from dark to lit, the second from lit to lit, with no TurnOff needed
    // in between.
    trigger->TurnOn();
    trigger->TurnOn();
    EXPECT_EQ(Take(), (Log{"leave1", "enter2", "leave2", "enter2"}));

    engine::Destroy(object);
    // Both states are still held here, so after the current one leaves, both shut down in list
    // order.
    world.Step();
    EXPECT_EQ(Take(), (Log{"leave2", "shutdown1", "shutdown2"}));
}

}  // namespace
}  // namespace Brinmor4
