/*
 * Runs the flow, event and control nodes in trees inside the launched game and follows their
 * effect through scene changes. The fixture records the events it listens for in the order they
 * arrive, so a test can compare the whole list with what its tree should post. Scene changes take
 * many frames, so the tests step until a condition holds, with a frame limit that turns a hang
 * into a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/log/log_capture.h"
#include "engine/time/time.h"
#include "framework/core/event_center.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework_data/save/save_data_manager.h"
#include "game/flow/game_flows.h"
#include "game/game_controller.h"
#include "game/player/player_data.h"
#include "game/save/game_save_sections.h"
#include "game/testing/game_fixture.h"

namespace Brinmor4 {
namespace {

using engine::bt::TaskStatus;
using VyrGame::Visitor;

class FlowNodesTest : public testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"OnTitleShow", "OnEndingOneShow", "GainControl", "BanControl"}) {
            handlers.emplace_back([this, name](const engine::Any& value) {
                // The suffix marks an event that carries a value, so a test that expects the bare
                // name also proves that the value was null.
                heard.push_back(std::string(name) + (value.IsNull() ? "" : ":value"));
            });
            Visitor::EventCenter().AddListener(name, handlers.back());
        }
    }
    // A tree of the scene that is active now, as a scene's tree component
    // would run it.
    engine::bt::TreeComponent* RunTree(const std::string& root) {
        auto asset = engine::bt::BehaviorTreeAsset::Read("test.tree.json", R"({"root": )" + root + "}");
        // An ASSERT would not compile here, since it returns without a value; hence the EXPECT and
        // the separate return.
        EXPECT_NE(asset, nullptr);
        if (!asset) return nullptr;
        auto* tree = world().CreateObject("Tree")->AddComponent<engine::bt::TreeComponent>();
        tree->SetExternalTree(asset);
        tree->Run();
        return tree;
    }
    template <class F>
    bool IsCurrent() {
        return std::dynamic_pointer_cast<F>(Visitor::Flow()->Current()) != nullptr;
    }
    bool AtRest(const char* scene) {
        // The scene alone is not enough, because the fade may still cover it. The first test sets
        // view hooks that fade out for the title and the menu, and then waits for this.
        return ActiveScene() == scene && !Visitor::CameraFade->IsShow();
    }

    std::vector<VyrGame::EventHandle<engine::Any>> handlers;
    std::vector<std::string> heard;
};

TEST_F(FlowNodesTest, TheTitleTreeShowsTheTitleThenChangesToTheMenuByFullName) {
    FlowScreens::showTitleView = [] { Visitor::CameraFade->FadeOut(0.2f); };
    FlowScreens::showMenuView = [] { Visitor::CameraFade->FadeOut(0.2f); };
    Launch();
    ASSERT_TRUE(StepUntil([&] { return AtRest("LogoScene"); }, 120));
    ASSERT_TRUE(Visitor::GameController->IsPlayFirstime());
    Visitor::Flow()->Change<FlowTitle>();
    ASSERT_TRUE(StepUntil([&] { return AtRest("TitleScene"); }, 120));
    // Drops the events of the start-up, so that the exact comparison below sees just the tree's
    // own post.
    heard.clear();

    RunTree(R"({"type": "Sequence", "children": [
        {"type": "Brinmor4.Nodes.PostEvent", "fields": {"eventName": "OnTitleShow"}},
        {"type": "Wait", "fields": {"waitTime": 0.5}},
        {"type": "Brinmor4.Nodes.ChangeFlow", "fields": {"target": "Brinmor4.FlowMenu"}}]})");
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTitleShow"}));
    EXPECT_TRUE(IsCurrent<FlowTitle>());
    // The first step has already posted the event and begun the wait, so the time is taken from
    // here. The tolerance of 2.5 / 60 is about 0.042 s, two and a half frames at 60 per second.
    const double waited = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return IsCurrent<FlowMenu>(); }, 60));
    EXPECT_NEAR(engine::Time::time() - waited, 0.5, 2.5 / 60.0);
    ASSERT_TRUE(StepUntil([&] { return AtRest("MenuScene"); }, 120));
    // No node of the tree writes this entry; it comes with reaching the menu.
    EXPECT_EQ(Visitor::SaveData()->Global()->GetString("PlayFirstTime", ""), "FALSE");
    EXPECT_EQ(heard.back(), "GainControl");
}

TEST_F(FlowNodesTest, TheLastLevelsTreeReachesTheEndingAndTheNextNewGameIsRoundTwo) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 120));
    Visitor::GameController->StartNewGame();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_0"; }, 120));
    RunTree(R"({"type": "Brinmor4.Nodes.ChangeFlow", "fields": {"target": "Brinmor4.FlowEnding"}})");
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_20"; }, 120));
    heard.clear();
    // The round-1 ending records its mark and returns to the menu.
    engine::bt::TreeComponent* tree = RunTree(R"({"type": "Sequence", "children": [
        {"type": "Brinmor4.Nodes.PostEvent", "fields": {"eventName": "OnEndingOneShow"}},
        {"type": "Brinmor4.Nodes.ChangeFlow", "fields": {"target": "Brinmor4.FlowMenu"}}]})");
    Step();
    // Read right after the step: the change of flow is only requested by then, and the tree lives
    // in the scene that is about to be left.
    EXPECT_EQ(tree->status(), TaskStatus::Success);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnEndingOneShow"}));
    // The tree does not set the mark, so the test does it in place of the ending, before the next
    // new game looks for it.
    MiniGameSaveData::Instance().Unlock("ClearGameOne");
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MenuScene"; }, 120));

    Visitor::GameController->StartNewGame();
    // Checked without a step, so the round must be set inside StartNewGame. The mark has to
    // survive the new game as well, or the round after this one could not be told from the first.
    EXPECT_EQ(Visitor::SaveData()->Global()->GetString("Round", ""), "2");
    EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock("ClearGameOne"));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_0"; }, 120));
}

TEST_F(FlowNodesTest, ControlNodesSwitchTheFlagAndPostInTreeOrder) {
    engine::bt::TreeComponent* tree = RunTree(R"({"type": "Sequence", "children": [
        {"type": "Brinmor4.Nodes.BanControl"},
        {"type": "Brinmor4.Nodes.PostEvent", "fields": {"eventName": "OnTitleShow"}},
        {"type": "Brinmor4.Nodes.GainControl"},
        {"type": "Brinmor4.Nodes.BanControl"}]})");
    // One step is enough for all four nodes, as each succeeds in its own tick. The last one
    // decides the flag, which is why control is off at the end.
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Success);
    EXPECT_EQ(heard, (std::vector<std::string>{"BanControl", "OnTitleShow", "GainControl", "BanControl"}));
    EXPECT_FALSE(PlayerData::Controlable());
}

TEST_F(FlowNodesTest, PostEventWithAnEmptyNamePostsNothingAndSucceeds) {
    int any = 0;
    VyrGame::EventHandle<engine::Any> onEmpty([&](const engine::Any&) { ++any; });
    // Listens under the empty name itself, since a post with that name would not reach the
    // fixture's handlers.
    Visitor::EventCenter().AddListener("", onEmpty);
    engine::bt::TreeComponent* tree = RunTree(R"({"type": "Brinmor4.Nodes.PostEvent"})");
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Success);
    EXPECT_EQ(any, 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(FlowNodesTest, AChangeToAnUnknownFlowNameFailsTheNodeAndKeepsTheFlow) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return IsCurrent<FlowLogo>(); }, 10));
    // "FlowMenu" is a real class without its namespace: node types may be given by short name in a
    // tree, but a flow target must be the full name.
    for (const char* target : {"Brinmor4.FlowNowhere", "FlowMenu", ""}) {
        // A new capture for each target, so a message logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        engine::bt::TreeComponent* tree =
            RunTree(std::string(R"({"type": "Brinmor4.Nodes.ChangeFlow", "fields": {"target": ")") + target + R"("}})");
        Step();
        EXPECT_EQ(tree->status(), TaskStatus::Failure) << target;
        EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                            std::string("ChangeFlow: no flow class is named \"") + target + "\""))
            << target;
        EXPECT_TRUE(IsCurrent<FlowLogo>());
    }
}

}  // namespace
}  // namespace Brinmor4
