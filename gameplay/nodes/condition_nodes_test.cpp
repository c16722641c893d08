/*
 * Runs condition, state-machine and puzzle nodes inside behaviour trees written as JSON, and
 * checks the status they end with and what they change. The progress tests evaluate a node, move
 * the game's progress on and evaluate it again; the state and puzzle tests keep one object and let
 * several trees act on it. Each status is read after the world has been stepped.
 */
#include "gameplay/nodes/condition_nodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/core/visitor.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/social/social_manager.h"
#include "game/game_controller.h"
#include "game/global_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/mini_game_root.h"
#include "gameplay/nodes/state_nodes.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/scene/anim_controller.h"
#include "gameplay/scene/fsm.h"
#include "gameplay/testing/scripting_fixture.h"

namespace tests_scripting {
// Empty on purpose: the machine needs two states that differ by class alone.
class OffState : public Brinmor4::BaseFsmStateObject {};
class OnState : public Brinmor4::BaseFsmStateObject {};
}  // namespace tests_scripting
ENGINE_REFLECT(tests_scripting::OffState, "Tests.Scripting.OffState") { t.Base<Brinmor4::BaseFsmStateObject>(); }
ENGINE_REFLECT(tests_scripting::OnState, "Tests.Scripting.OnState") { t.Base<Brinmor4::BaseFsmStateObject>(); }

namespace Brinmor4 {
namespace {

using engine::bt::TaskStatus;
using VyrGame::Visitor;

class ConditionNodesTest : public testing::ScriptingTest {
  protected:
    // A new tree per call gives the node a new start, which IsAchievementUnlocked needs because it
    // decides only there. The status is copied before the object that carries the tree is
    // destroyed.
    TaskStatus Evaluate(const std::string& root) {
        engine::bt::TreeComponent* tree = RunTree(root);
        Step();
        TaskStatus result = tree->status();
        engine::Destroy(&tree->sceneObject());
        return result;
    }
};

TEST_F(ConditionNodesTest, ProgressConditionsFollowTheSavedProgress) {
    struct Case {
        const char* what;
        std::string node;
        std::function<void()> progress;
    };
    // The rows run in order in one world, so the progress of one row must not satisfy the node of
    // a later one.
    const std::vector<Case> cases = {
        {"prop picked, then used up", R"({"type": "IsGetProp", "fields": {"propID": "2"}})",
         [] {
             // Using the prop up matters: the node must go by the pick-up, not by what the bar
             // holds at the moment.
             Visitor::PropMgr()->PickUpProp("2");
             Visitor::PropMgr()->HoldProp("2");
             Visitor::PropMgr()->UseProp("2");
         }},
        {"puzzle solved", R"({"type": "IsGameUnlock", "fields": {"miniGameID": "L_1_Game"}})",
         [] { Visitor::MiniGame()->Unlock("L_1_Game"); }},
        {"achievement unlocked", R"({"type": "IsAchievementUnlocked", "fields": {"achievementID": "3"}})",
         [] { Visitor::Social()->UnlockAchievement("3"); }},
        {"second round", R"({"type": "IsOnRound", "fields": {"round": "2"}})", [] { GlobalData::SetRound("2"); }},
        {"story played", R"({"type": "IsPlayedAnim", "fields": {"animID": "L_1_Use_Light"}})",
         [] { AnimController::PlayAnim("L_1_Use_Light"); }},
        {"clock at 3:15:00", R"({"type": "IsGameClockCorrect", "fields": {"clockTime": {"Hour": 3, "Minute": 15}}})",
         [] { Clock::SetTime(3, 15, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The failure first shows that the progress step, and not the start state, brings about
        // the success.
        EXPECT_EQ(Evaluate(c.node), TaskStatus::Failure);
        c.progress();
        EXPECT_EQ(Evaluate(c.node), TaskStatus::Success);
    }
    // One second off is another time.
    Clock::SetTime(3, 15, 1);
    // The node's fields leave out the second, and the table's last row matched them at 3:15:00, so
    // a left-out second counts as 0 and 3:15:01 must fail.
    EXPECT_EQ(Evaluate(R"({"type": "IsGameClockCorrect", "fields": {"clockTime": {"Hour": 3, "Minute": 15}}})"),
              TaskStatus::Failure);
}

TEST_F(ConditionNodesTest, TheFirstPlayHoldsUntilTheMenuWasReached) {
    const std::string node = R"({"type": "IsPlayFirstTime"})";
    // Nothing in this test has stored the entry yet, and anything but "FALSE" counts as a first
    // play.
    EXPECT_EQ(Evaluate(node), TaskStatus::Success);
    Visitor::SaveData()->Global()->SetString("PlayFirstTime", "FALSE");
    EXPECT_EQ(Evaluate(node), TaskStatus::Failure);
}

TEST_F(ConditionNodesTest, StateNodesChangeAndTestAMachineByItsStatesClasses) {
    engine::SceneObject* machine = engine::SceneObject::Create("Robot");
    // Inactive while it is put together, so fsmStates is filled before the machine wakes. The
    // first check relies on it starting in Off, the first entry.
    machine->SetActive(false);
    auto* off = machine->AddComponent<tests_scripting::OffState>();
    auto* on = machine->AddComponent<tests_scripting::OnState>();
    auto* fsm = machine->AddComponent<FsmObject>();
    fsm->fsmStates = {off, on};
    machine->SetActive(true);
    Step();
    const std::string vars = R"("variables": [{"name": "fsm", "type": "SharedFsmObject", "value": "Robot"},
                                              {"name": "lit", "type": "SharedFsmStateObject", "value": "Robot"}])";
    // The variable holds the first state component of the object (Off).
    const std::string isOff = R"({"type": "IsFsmState", "fields": {"fsmObject": {"shared": "fsm"},
                                  "targetStateObject": {"shared": "lit"}}})";
    engine::bt::TreeComponent* check = MakeTree("{" + vars + R"(, "root": )" + isOff + "}");
    check->Run();
    Step();
    EXPECT_EQ(check->status(), TaskStatus::Success);

    engine::bt::TreeComponent* change = MakeTree(R"({"root": {"type": "FsmChangeState", "fields": {
        "fsmObject": "Robot", "targetState": "Robot"}}})");
    ASSERT_NE(change, nullptr);
    change->tree();
    // The name "Robot" leads to the object's first state component, Off, so the On component is
    // put in by hand before Run; otherwise the machine would not leave Off.
    dynamic_cast<Nodes::FsmChangeState*>(change->tree()->root())->targetState.SetValue(on);
    change->Run();
    Step();
    EXPECT_EQ(change->status(), TaskStatus::Success);
    EXPECT_EQ(fsm->Current(), static_cast<IFsmState*>(on));
    // The finished check needs a new run to look again. Its variable still means Off while the
    // machine is now in On, so the same tree fails.
    check->Stop();
    check->Run();
    Step();
    EXPECT_EQ(check->status(), TaskStatus::Failure);
}

TEST_F(ConditionNodesTest, PuzzleNodesShowAndHideThePopUp) {
    // A pop-up hides itself when it wakes, as in a level.
    engine::SceneObject* popup = engine::SceneObject::Create("Popup");
    auto* root = popup->AddComponent<MiniGameRoot>();
    root->hideDelay = 0.3f;
    ASSERT_FALSE(popup->activeSelf());
    // The text stops after the "root" key; each tree adds its node and one more closing brace for
    // the outer object.
    const std::string vars = R"({"variables": [{"name": "game", "type": "SharedMiniGameRoot", "value": "Popup"}],
        "root": )";
    engine::bt::TreeComponent* open =
        MakeTree(vars + R"({"type": "MiniGameEntry", "fields": {"miniGameRoot": {"shared": "game"}}}})");
    open->Run();
    Step();
    EXPECT_EQ(open->status(), TaskStatus::Success);
    EXPECT_TRUE(popup->activeSelf());
    engine::bt::TreeComponent* close =
        MakeTree(vars + R"({"type": "MiniGameExit", "fields": {"miniGameRoot": {"shared": "game"}}}})");
    close->Run();
    Step();
    // The exit node does not wait for the hide: the 0.3 s delay runs on after the tree has ended,
    // and the 0.4 s below outlast it.
    EXPECT_EQ(close->status(), TaskStatus::Success);
    EXPECT_TRUE(popup->activeSelf()) << "still visible during the hide delay";
    StepSeconds(0.4);
    EXPECT_FALSE(popup->activeSelf());
}

// Both classes go by the short name MiniGameEntry. In this namespace the bare C++ name is the
// component and Nodes:: picks the node, so each cast proves which one the lookup chose.
TEST_F(ConditionNodesTest, ANameSharedByANodeAndAComponentMeansTheNodeInTreesAndTheComponentInScenes) {
    engine::bt::TreeComponent* tree = MakeTree(R"({"root": {"type": "MiniGameEntry"}})");
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(dynamic_cast<Nodes::MiniGameEntry*>(tree->tree()->root()), nullptr);
    engine::SceneObject* object = engine::SceneObject::Create("Entry");
    EXPECT_NE(dynamic_cast<MiniGameEntry*>(object->AddComponent("MiniGameEntry")), nullptr);
    EXPECT_NE(object->GetComponent("MiniGameEntry"), nullptr);
}

}  // namespace
}  // namespace Brinmor4
