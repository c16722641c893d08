/*
 * Runs the tree task bases inside one-node trees and checks what the tree reports frame by frame,
 * then covers the external tree runner, the editor bridge and the path-to-name conversion. The
 * node classes defined here are reflected so that the JSON given to Run can name them by type. The
 * tree creates the nodes itself, so two of the classes leave a static `last` pointer when they
 * start, through which a test reaches the node. Hooks() records the order of start and end calls.
 */
#include "framework/behaviour/base_tree_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/content_path.h"
#include "framework/behaviour/base_tree_conditional.h"
#include "framework/behaviour/behavior_tree_edior_bridge.h"
#include "framework/behaviour/behavior_tree_utils.h"
#include "framework/behaviour/external_behavior_url_tree_attribute.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using engine::bt::TaskStatus;

// One list for the whole process; SetUp clears it so that a test sees only its own entries.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// Sets no status itself; tests finish it from outside, as a sound or
// dialogue callback would.
class WaitingAction : public BaseTreeAction {
  public:
    // Not owning, and usable only while the tree keeps the node. It stays null until a first node
    // starts and then names the latest one started.
    static WaitingAction* last;
    void Succeed() { TaskSuccess(); }
    void Fail() { TaskFailure(); }

  protected:
    void OnActionStart() override {
        last = this;
        Hooks().push_back("start");
    }
    void OnActionEnd() override { Hooks().push_back("end"); }
    std::string OnCheckNodeComment() override { return "waits"; }
};
WaitingAction* WaitingAction::last = nullptr;

// Decides in its tick, then reports through the base tick.
class TickAction : public BaseTreeAction {
  protected:
    TaskStatus OnTick() override {
        // The status must be set before the base tick reads it; the other way round this tick
        // would still report Running.
        TaskFailure();
        return BaseTreeAction::OnTick();
    }
};

class ManualCondition : public BaseTreeConditional {
  public:
    static ManualCondition* last;
    bool autoSuccess = true;
    bool AutoSuccess() const override { return autoSuccess; }
    void Succeed() { TaskSuccess(); }

  protected:
    void OnActionStart() override { last = this; }
};
ManualCondition* ManualCondition::last = nullptr;

}  // namespace
}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::WaitingAction, "VyrGame.testing.WaitingAction") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(VyrGame::TickAction, "VyrGame.testing.TickAction") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(VyrGame::ManualCondition, "VyrGame.testing.ManualCondition") {
    t.Base<VyrGame::BaseTreeConditional>();
    t.Category(engine::TypeCategory::Node);
    // Lets the "fields" object in the JSON switch it off; a node without that entry keeps the
    // default of true.
    t.Field("autoSuccess", &VyrGame::ManualCondition::autoSuccess);
}

namespace VyrGame {
namespace {

class TreeTaskBaseTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Hooks().clear();
        // The content root is shared state, so the previous one is remembered and put back in
        // TearDown.
        saved_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/framework/behaviour/testdata");
    }
    void TearDown() override {
        engine::ContentPath::SetRoot(saved_);
        FrameworkTest::TearDown();
    }
    engine::bt::TreeComponent* Run(const std::string& text) {
        auto asset = engine::bt::BehaviorTreeAsset::Read("t.bt.json", text);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. A failed read is therefore recorded and the run goes on.
        EXPECT_NE(asset, nullptr);
        auto* c = world().CreateObject("Tree")->AddComponent<engine::bt::TreeComponent>();
        c->SetExternalTree(asset);
        c->Run();
        return c;
    }
    std::filesystem::path saved_;
};

TEST_F(TreeTaskBaseTest, ActionRunsUntilItsStatusIsSetFromOutside) {
    auto* c = Run(R"({"root": {"type": "VyrGame.testing.WaitingAction"}})");
    Step(5);
    EXPECT_EQ(c->status(), TaskStatus::Running);
    ASSERT_NE(WaitingAction::last, nullptr);
    EXPECT_EQ(WaitingAction::last->Status(), TaskStatus::Running);
    EXPECT_EQ(WaitingAction::last->CheckNodeComment(), "waits");
    WaitingAction::last->Succeed();  // between two ticks
    // Succeed changed only the node's stored status. The tree learns of it when it next ticks the
    // node, hence the Step before Success is expected.
    EXPECT_EQ(c->status(), TaskStatus::Running);
    Step();
    EXPECT_EQ(c->status(), TaskStatus::Success);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"start", "end"}));

    // The stored status survives until the next start sets Running again.
    EXPECT_EQ(WaitingAction::last->Status(), TaskStatus::Success);
    c->Run();
    Step();
    EXPECT_EQ(WaitingAction::last->Status(), TaskStatus::Running);
    // Stopping the tree ends the node.
    c->Stop();
    // The second run added another "start" and left the node Running, so a closing "end" can only
    // come from Stop.
    EXPECT_EQ(Hooks().back(), "end");
}

TEST_F(TreeTaskBaseTest, ActionThatDecidesInItsTickReportsAtOnce) {
    auto* c = Run(R"({"root": {"type": "VyrGame.testing.TickAction"}})");
    Step();
    EXPECT_EQ(c->status(), TaskStatus::Failure);
}

TEST_F(TreeTaskBaseTest, ConditionSucceedsAtOnceOnlyWithAutoSuccess) {
    // No "fields" here, so autoSuccess is true and one tick is enough.
    auto* a = Run(R"({"root": {"type": "VyrGame.testing.ManualCondition"}})");
    Step();
    EXPECT_EQ(a->status(), TaskStatus::Success);

    auto* b = Run(R"({"root": {"type": "VyrGame.testing.ManualCondition", "fields": {"autoSuccess": false}}})");
    Step(3);
    EXPECT_EQ(b->status(), TaskStatus::Running);
    // `last` now points at the node of the second tree, since its start overwrote the pointer left
    // by the first.
    ManualCondition::last->Succeed();
    Step();
    EXPECT_EQ(b->status(), TaskStatus::Success);
}

TEST_F(TreeTaskBaseTest, RunExternalBehaviorRefusesEmptyAndMissingUrls) {
    struct Case {
        const char* url;
        std::vector<std::string> errors;
    };
    // An empty url returns null without logging. The escaping path gives two errors, first the
    // refusal and then the failed lookup, and the comparison below checks their order as well.
    const Case cases[] = {
        {"", {}},
        {"Nope", {"找不到行为树: Nope"}},
        {"../Escape", {"resource path refused: BehaviorTree/../Escape", "找不到行为树: ../Escape"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.url);
        engine::LogCapture log;
        EXPECT_EQ(BehaviorTreeUtils::Instance().RunExternalBehavior(k.url), nullptr);
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) lines.push_back(e.text);
        EXPECT_EQ(lines, k.errors);
    }
}

TEST_F(TreeTaskBaseTest, RunExternalBehaviorRunsUnderTheLevelObjectAndCleansUp) {
    // The pass without a level object comes first, and there the tree's object must have no
    // parent.
    for (bool withLevel : {false, true}) {
        SCOPED_TRACE(withLevel);
        engine::SceneObject* level = withLevel ? world().CreateObject("LevelObject") : nullptr;
        std::vector<engine::bt::TreeComponent*> ended;
        auto* tree = BehaviorTreeUtils::Instance().RunExternalBehavior(
            "Quick", [&](engine::bt::TreeComponent* t) { ended.push_back(t); });
        ASSERT_NE(tree, nullptr);
        // This reference turns empty when the object is destroyed, which a raw pointer could not
        // show after the steps below.
        engine::Ref<engine::SceneObject> obj(&tree->sceneObject());
        EXPECT_EQ(obj->name(), "Quick");
        EXPECT_EQ(obj->transform().parent(), level != nullptr ? &level->transform() : nullptr);
        EXPECT_TRUE(tree->isRunning());
        Step(10);
        // The callback ran exactly once and with this tree. The object is gone by now, so the
        // pointer is compared but not dereferenced.
        EXPECT_EQ(ended, std::vector<engine::bt::TreeComponent*>{tree});
        EXPECT_FALSE(obj);  // destroyed at the end of the frame it ended in
        EXPECT_EQ(BehaviorTreeUtils::Instance().RunningCount(), 0);
        if (level != nullptr) world().DestroyNow(*level);
    }
}

TEST_F(TreeTaskBaseTest, EditorBridgeAndResourceNames) {
    int calls = 0;
    BehaviorTreeEdiorBridge::SetDirtyBehaviorTree(engine::Any(1));  // no handler: nothing
    engine::DelegateToken token = engine::DelegateToken::New();
    // The weights tell failures apart: 1 means a single call carrying an int, 2 a call too many,
    // and 100 or more a payload of another type.
    BehaviorTreeEdiorBridge::Handler h(token, [&](const engine::Any& a) { calls += a.Is<int>() ? 1 : 100; });
    BehaviorTreeEdiorBridge::AddOnDirtyBehaviorTree(h);
    BehaviorTreeEdiorBridge::SetDirtyBehaviorTree(engine::Any(1));
    // The third SetDirtyBehaviorTree must not reach the handler any more, so the total stays at 1.
    BehaviorTreeEdiorBridge::RemoveOnDirtyBehaviorTree(h);
    BehaviorTreeEdiorBridge::SetDirtyBehaviorTree(engine::Any(1));
    EXPECT_EQ(calls, 1);

    // Each pair is a path and its expected name. A path without the prefix passes unchanged, and a
    // doubled ".asset" is removed twice. In "x.as.assetset" taking out the inner ".asset" joins
    // "x.as" and "set" into "x.asset", which stays, so the result is not searched again.
    const std::pair<const char*, const char*> names[] = {
        {"Assets/Game/Resources/BehaviorTree/Level/L1.asset", "Level/L1"},
        {"Level/L1", "Level/L1"},
        {"Assets/Game/Resources/BehaviorTree/A.asset.asset", "A"},
        {"x.as.assetset", "x.asset"},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(ExternalBehaviorUrlTreeAttribute::AssetsPathToResPath(path), name);
}

}  // namespace
}  // namespace VyrGame
