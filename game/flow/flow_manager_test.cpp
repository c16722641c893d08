/*
 * Checks FlowManager's table, its current flow and the order in which it calls the hooks. The test
 * flows append each hook call to one shared list, which the tests compare as a whole, so a
 * missing, extra or misplaced call fails. Tests clear the list after their setup steps to look at
 * the later calls alone.
 */
#include "game/flow/flow_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"

namespace Brinmor4 {
namespace {

// Points at the running test's list and is null between tests, when Note records nothing.
std::vector<std::string>* g_calls = nullptr;

// Flows that write their hooks as "<name>.<hook>".
template <int N>
class TestFlow : public VyrGame::IFlow {
  public:
    // The number makes each instantiation a class of its own with its own label: TestFlow<2>
    // writes "F2.Init".
    static std::string Name() { return "F" + std::to_string(N); }
    void OnInit() override { Note("Init"); }
    void OnEnter() override { Note("Enter"); }
    void OnLeave() override { Note("Leave"); }
    void OnShutDown() override { Note("ShutDown"); }

  private:
    void Note(const char* hook) {
        if (g_calls) g_calls->push_back(Name() + "." + hook);
    }
};
using FlowA = TestFlow<1>;
using FlowB = TestFlow<2>;
using FlowC = TestFlow<3>;

// Does not derive from IFlow and has no registry entry, so Change cannot create it.
class NotAFlowClass {};

class FlowManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    FlowManager manager;
};

using Calls = std::vector<std::string>;

TEST_F(FlowManagerTest, StartsEmptyAndChangeCreatesLeavesAndEnters) {
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.FlowCount(), 0u);
    manager.Change<FlowA>();
    EXPECT_EQ(calls, (Calls{"F1.Init", "F1.Enter"}));
    calls.clear();
    manager.Change<FlowB>();
    // F2 is initialised while F1 is still current, because Change creates its target before it
    // leaves the old flow.
    EXPECT_EQ(calls, (Calls{"F2.Init", "F1.Leave", "F2.Enter"}));
    EXPECT_EQ(manager.Current(), manager.Get<FlowB>());
    calls.clear();
    // Back to a known flow: no second init. The current flow is left and
    // entered again when changed to itself.
    manager.Change<FlowA>();
    manager.Change<FlowA>();
    EXPECT_EQ(calls, (Calls{"F2.Leave", "F1.Enter", "F1.Leave", "F1.Enter"}));
}

TEST_F(FlowManagerTest, DuplicateRegistrationsAreLoggedAndIgnored) {
    engine::LogCapture log;
    auto a = manager.Register<FlowA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.Register<FlowA>(), a);
    // A second object of a stored class is turned away before its OnInit, which is why only one
    // F1.Init is expected below.
    manager.Register(std::make_shared<FlowA>());
    EXPECT_EQ(manager.Get<FlowA>(), a);
    EXPECT_EQ(manager.FlowCount(), 1u);
    // One error comes from registering by type, the other from handing in an object.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("重复注册的流程 "));
    EXPECT_EQ(calls, (Calls{"F1.Init"}));
    // A flow object handed in is initialised and stored under its class.
    auto b = std::make_shared<FlowB>();
    manager.Register(b);
    EXPECT_TRUE(manager.Contains<FlowB>());
    EXPECT_EQ(manager.Get(typeid(FlowB)), b);
}

TEST_F(FlowManagerTest, AChangeToATypeThatIsNoFlowIsLoggedAndDropped) {
    manager.Change<FlowA>();
    calls.clear();
    engine::LogCapture log;
    manager.Change(typeid(NotAFlowClass));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager.Current(), manager.Get<FlowA>());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text,
              "Brinmor4::(anonymous namespace)::NotAFlowClass is not assigned from VyrGame::IFlow");
}

TEST_F(FlowManagerTest, RemoveShutsOneFlowDownAndKeepsTheCurrentReference) {
    manager.Change<FlowA>();
    manager.Register<FlowB>();
    calls.clear();
    EXPECT_TRUE(manager.Remove<FlowA>());
    EXPECT_FALSE(manager.Remove<FlowA>());
    EXPECT_FALSE(manager.Remove<FlowC>());
    // Only the first removal finds its flow; the repeated one and the one for the unknown F3
    // return false without calling a hook.
    EXPECT_EQ(calls, (Calls{"F1.ShutDown"}));
    EXPECT_FALSE(manager.Contains<FlowA>());
    EXPECT_NE(manager.Current(), nullptr);  // a removal does not clear the current flow
}

TEST_F(FlowManagerTest, ShutDownRunsEveryFlowInRegistrationOrderAndEmptiesTheTable) {
    manager.Register<FlowB>();
    manager.Change<FlowA>();
    manager.Register<FlowC>();
    calls.clear();
    manager.ShutDown();
    // F1 comes second because Change stored it between the two Register calls. No F1.Leave
    // appears, since ShutDown does not leave the current flow.
    EXPECT_EQ(calls, (Calls{"F2.ShutDown", "F1.ShutDown", "F3.ShutDown"}));
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.FlowCount(), 0u);
    // Flows are made anew afterwards.
    calls.clear();
    manager.Change<FlowA>();
    // There is no current flow after ShutDown, so no Leave comes first.
    EXPECT_EQ(calls, (Calls{"F1.Init", "F1.Enter"}));
}

}  // namespace
}  // namespace Brinmor4
