/*
 * Tests the sample actions through a tree read from JSON and by direct calls. Run attaches the
 * tree to a new object and starts it; the test then steps the world and compares the tree's status
 * and the captured log lines.
 */
#include "devtools/samples/example_tree_actions.h"

#include <gtest/gtest.h>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/log/log_capture.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class ExampleTreeActionsTest : public testing::FrameworkTest {
  protected:
    engine::bt::TreeComponent* Run(const std::string& text) {
        auto asset = engine::bt::BehaviorTreeAsset::Read("t.bt.json", text);
        // EXPECT is used because ASSERT needs a function returning void, and this one returns the
        // component.
        EXPECT_NE(asset, nullptr);
        auto* c = world().CreateObject("Tree")->AddComponent<engine::bt::TreeComponent>();
        c->SetExternalTree(asset);
        c->Run();
        return c;
    }
};

TEST_F(ExampleTreeActionsTest, EachActionLogsItsLineAndSucceeds) {
    // Created before the tree starts, so that lines logged during the start are captured too.
    engine::LogCapture capture;
    auto* tree = Run(R"({"root": {"type": "Sequence", "children": [
        {"type": "VyrGame.TreeExampleAddItemAction", "fields": {"testItemId": "Key_7"}},
        {"type": "VyrGame.TreeExampleSimpleAction", "fields": {"testOption": "100"}},
        {"type": "VyrGame.TreeExampleSpeakAction", "fields": {"testLanguageId": "no-such-key"}}]}})");
    Step(5);
    EXPECT_EQ(tree->status(), engine::bt::TaskStatus::Success);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "增加道具:Key_7"));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "选项选择了：100"));
    // The key is unknown, so the expected line has nothing after the colon.
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "某某某说了一段自动翻译的话："));
}

// Needs no fixture, as neither call touches the world.
TEST(ExampleTreeActions, TheSimpleActionNamesItsChoiceInItsComment) {
    TreeExampleSimpleAction action;
    action.testOption = "100";
    EXPECT_EQ(action.CheckNodeComment(), "选择了:100");
    EXPECT_EQ(TreeExampleSimpleAction::OptionList(), (std::vector<std::string>{"1", "2", "100", "测试测试"}));
}

}  // namespace
}  // namespace VyrGame
