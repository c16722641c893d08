#pragma once
// Test fixture for level scripting: the game's start-up road over the game
// test content with the gameplay services, launched up to the logo scene
// (the login done, the save sections registered). Trees are run from
// components of the active scene, as a level's tree components run them;
// Restart() ends the run and starts the program again on the same data
// folder, as a second start of the game would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "game/testing/game_fixture.h"
#include "gameplay/effects/effect_tool.h"
#include "gameplay/gameplay_services.h"
#include "gameplay/scene/clock.h"

namespace Brinmor4::testing {

class ScriptingTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
    }
    void TearDown() override {
        EffectTool::Internal_Reset();
        GameTest::TearDown();
    }
    void StartGame() {
        Clock::Internal_Reset();
        RegisterGameplayServices();
        Launch();
        ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene"; }, 240));
    }
    void Restart() {
        VyrGame::Visitor::SaveData()->SaveDirtyStores();
        EffectTool::Internal_Reset();
        world_.reset();
        VyrGame::Visitor::Internal_Reset();
        ResetProcessState();
        world_ = std::make_unique<engine::World>();
        StartGame();
    }
    // A tree component on a new object of the active scene, given the tree's
    // JSON text ({"variables": ..., "root": ...}); not started.
    engine::bt::TreeComponent* MakeTree(const std::string& doc, const std::string& name = "Tree") {
        auto asset = engine::bt::BehaviorTreeAsset::Read(name + ".tree.json", doc);
        EXPECT_NE(asset, nullptr) << doc;
        if (!asset) return nullptr;
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetActive(false);
        auto* tree = object->AddComponent<engine::bt::TreeComponent>();
        tree->autoStart = false;
        tree->SetExternalTree(asset);
        object->SetActive(true);
        return tree;
    }
    // MakeTree with the root node alone, started.
    engine::bt::TreeComponent* RunTree(const std::string& root) {
        engine::bt::TreeComponent* tree = MakeTree(R"({"root": )" + root + "}");
        if (tree != nullptr) tree->Run();
        return tree;
    }
    // Steps whole frames for `seconds` of game time.
    void StepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) Step();
    }
};

}  // namespace Brinmor4::testing
