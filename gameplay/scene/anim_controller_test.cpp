/*
 * Drives AnimController and AnimTreeListener through a small built level and checks what ran and
 * what was counted. MakeLevel gives one controller three behaviours whose trees each post an event
 * named after their rule; Listen's handlers append those names to `heard`, so its order shows
 * which trees ran. Unlocks go in through the minigame manager, and counts come back either from
 * the static queries or from the stored text that Stored() reads. Trees and start callbacks need
 * frames, so the tests step before they look.
 */
#include "gameplay/scene/anim_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_data_manager.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;
using Condition = AnimBehavior::EPlayAnimCondition;

class AnimControllerTest : public testing::ScriptingTest {
  protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        Listen();
    }
    // Also called after Restart(), where it empties `heard` so that the second visit's events are
    // compared on their own.
    void Listen() {
        heard.clear();
        handlers.clear();
        for (const char* name : {"First", "Later", "Every"}) {
            // `name` is captured by value because the loop variable is gone after each pass, while
            // the literal it points to lasts.
            handlers.emplace_back([this, name] { heard.push_back(name); });
            Visitor::EventCenter().AddListener(name, handlers.back());
        }
    }
    // A level's story set-up: a controller with one behaviour of each rule
    // (each tree posts its rule's name) and, when `listed`, an
    // AnimTreeListener that checks it at the level's start.
    AnimController* MakeLevel(const std::string& require, bool listed) {
        engine::SceneObject* object = engine::SceneObject::Create("Story");
        // The object stays inactive until its fields are filled, so whatever runs on activation
        // sees the requirement, the id and the behaviours.
        object->SetActive(false);
        auto* controller = object->AddComponent<AnimController>();
        controller->requireMiniGameUnlock = require;
        controller->animID = "L_1_Use_Light";
        const std::pair<Condition, const char*> rules[] = {
            {Condition::FirstTimeOnly, "First"}, {Condition::ExceptFirstTime, "Later"}, {Condition::Always, "Every"}};
        for (const auto& [condition, event] : rules) {
            AnimBehavior behavior;
            behavior.condition = condition;
            // The pieces join to one tree: for "First", {"root": {"type": "PostEvent", "fields":
            // {"eventName": "First"}}}.
            behavior.behaviorTree = MakeTree(std::string(R"({"root": {"type": "PostEvent", "fields": {"eventName": ")") +
                                             event + R"("}}})");
            controller->behaviors.push_back(behavior);
        }
        if (listed) object->AddComponent<AnimTreeListener>()->animCtrls.emplace_back(controller);
        object->SetActive(true);
        return controller;
    }
    std::string Stored() {
        Visitor::SaveData()->SaveDirtyStores();
        return Visitor::SaveData()->Default()->GetString("Anim_Savedata", "<none>");
    }

    std::vector<VyrGame::EventHandle<>> handlers;
    std::vector<std::string> heard;
};

TEST_F(AnimControllerTest, TheFirstCheckAfterTheSolveRunsFirstTimeTreesAndLaterStartsRunTheOthers) {
    MakeLevel("L_Test_Game", true);
    Step(2);
    EXPECT_TRUE(heard.empty()) << "the requirement is not solved yet";
    EXPECT_EQ(Stored(), "{}");

    Visitor::MiniGame()->Unlock("L_Other_Game");
    Step(2);
    EXPECT_TRUE(heard.empty()) << "an unlock of another id does nothing";

    Visitor::MiniGame()->Unlock("L_Test_Game");
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Every"}));
    EXPECT_EQ(Stored(), R"({"L_1_Use_Light":1})");

    // The second visit makes no Unlock call: the solved state and the count of 1 come from the
    // save, so the listener's check at the start is enough. It finds the id counted, which
    // silences "First", lets "Later" run and raises the count to 2.
    Restart();
    Listen();
    MakeLevel("L_Test_Game", true);
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Later", "Every"}));
    EXPECT_EQ(Stored(), R"({"L_1_Use_Light":2})");
}

TEST_F(AnimControllerTest, WithoutARequirementEveryLevelStartCountsAndUnlocksAreIgnored) {
    MakeLevel("None", true);
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Every"}));
    // Even an unlock whose id equals the "None" placeholder must not trigger a check, so `heard`
    // keeps its two entries from the start.
    Visitor::MiniGame()->Unlock("None");
    Visitor::MiniGame()->Unlock("L_Test_Game");
    Step(2);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(AnimController::PlayedAnim("L_1_Use_Light"));
    EXPECT_FALSE(AnimController::PlayedAnim("L_2_Use_Energy"));
    EXPECT_EQ(AnimController::PlayCount("L_1_Use_Light"), 1);
}

TEST_F(AnimControllerTest, ARepeatedUnlockChecksAndCountsAgain) {
    MakeLevel("L_Test_Game", false);
    Step();
    EXPECT_TRUE(heard.empty()) << "no listener: nothing at the start";
    Visitor::MiniGame()->Unlock("L_Test_Game");
    Step(2);
    Visitor::MiniGame()->Unlock("L_Test_Game");
    Step(2);
    // `heard` is not cleared between the unlocks: the first pair belongs to count 1, the second to
    // count 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Every", "Later", "Every"}));
    EXPECT_EQ(AnimController::PlayCount("L_1_Use_Light"), 2);
}

TEST_F(AnimControllerTest, AnInvalidStoryIdIsReportedAndNeitherCountedNorPlayed) {
    for (const char* id : {"", "None"}) {
        SCOPED_TRACE(std::string("id \"") + id + "\"");
        engine::LogCapture log;
        AnimController* controller = MakeLevel("None", true);
        // Setting the id after activation is early enough, because the listener checks only before
        // the first frame, inside Step. With no requirement, the bad id is the one thing that can
        // stop the run.
        controller->animID = id;
        Step(2);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                            std::string("AnimController: the story animation id \"") + id + "\" is invalid"));
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Stored(), "{}");
}

}  // namespace
}  // namespace Brinmor4
