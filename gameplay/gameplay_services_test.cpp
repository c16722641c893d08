/*
 * Checks the service locator after the real registration has run. Visitor holds its services in
 * static state, so the fixture resets it on both sides of a test and registers again in between.
 * One test asks for each service twice and compares the pointers; the other swaps the flow manager
 * and counts shutdowns.
 */
#include "gameplay/gameplay_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/visitor.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/flow/flow_manager.h"
#include "game/game_controller.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class GameplayServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, so that services made earlier in the process cannot pass for
        // newly made ones.
        Visitor::Internal_Reset();
        RegisterGameplayServices();
    }
    void TearDown() override { Visitor::Internal_Reset(); }
};

TEST_F(GameplayServicesTest, GameServicesAreMadeOnFirstUseAndKept) {
    std::shared_ptr<PropManager> props = Visitor::PropMgr();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(Visitor::PropMgr(), props);
    EXPECT_FALSE(props->IsHoldingProp());
    EXPECT_EQ(props->HoldingPropID(), "");

    std::shared_ptr<MiniGameManager> miniGames = Visitor::MiniGame();
    ASSERT_NE(miniGames, nullptr);
    EXPECT_EQ(Visitor::MiniGame(), miniGames);

    std::shared_ptr<DialogueManager> dialogue = Visitor::Dialogue();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(Visitor::Dialogue(), dialogue);
    EXPECT_EQ(dialogue->CurrentIndex(), -1);
    EXPECT_TRUE(dialogue->Queue().empty());

    // The cast also proves that the registered flow service is a FlowManager, whose FlowCount is
    // read below.
    auto flow = std::dynamic_pointer_cast<FlowManager>(Visitor::Flow());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(Visitor::Flow(), flow);
    EXPECT_EQ(flow->Current(), nullptr);
    EXPECT_EQ(flow->FlowCount(), 0u);

    // The controller is the launcher's to set; the locator only holds it.
    EXPECT_EQ(Visitor::GameController, nullptr);
    Visitor::GameController = std::make_shared<GameController>();
    EXPECT_NE(Visitor::GameController, nullptr);
}

class CountingFlow : public VyrGame::IFlow {
  public:
    // Static, so the count can still be read after the manager holding the flow has been replaced;
    // the test must zero it first.
    static inline int shutDowns = 0;
    void OnInit() override {}
    void OnEnter() override {}
    void OnLeave() override {}
    void OnShutDown() override { ++shutDowns; }
};

TEST_F(GameplayServicesTest, ReplacingTheFlowManagerShutsItsFlowsDownOnce) {
    CountingFlow::shutDowns = 0;
    Visitor::Flow()->Change<CountingFlow>();
    Visitor::SetFlow(std::make_shared<FlowManager>());
    EXPECT_EQ(CountingFlow::shutDowns, 1);
    EXPECT_EQ(Visitor::Flow()->Current(), nullptr);
    // The manager dropped here never received a flow, so the count stays at 1; a repeated shutdown
    // of the first flow would make it 2.
    Visitor::SetFlow(nullptr);
    EXPECT_EQ(CountingFlow::shutDowns, 1);
}

}  // namespace
}  // namespace Brinmor4
