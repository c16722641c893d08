/*
 * Plays dialogue nodes against a small skeleton with known times and checks when a line ends. Each
 * SingleDialogue test lets the world run up to just before and just after a limit (the tap guard,
 * the animation event, the end of the talk) and looks at the node on both sides. One object,
 * Keeper, serves as talker, anchor, tap target and skeleton.
 */
#include "gameplay/nodes/dialogue_nodes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/player/player_data.h"
#include "gameplay/scene/clickable.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using engine::bt::TaskStatus;

// A speaker whose "talk" (1 s) fires the event "talk" at 0.1 s.
constexpr const char* kSpeaker = R"({"bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default"}],
    "events": [{"name": "talk"}],
    "animations": [{"name": "idle", "duration": 2.0},
                   {"name": "talk", "duration": 1.0, "events": [{"time": 0.1, "name": "talk"}]}]})";

class DialogueNodesTest : public testing::ScriptingTest {
  protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        engine::SceneObject* keeper = engine::SceneObject::Create("Keeper");
        // Inactive until the skeleton has its data, so the components wake with everything they
        // need.
        keeper->SetActive(false);
        skeleton = keeper->AddComponent<engine::SkeletonComponent>();
        skeleton->SetDataAsset(engine::SkeletonData::Parse("Speaker.skel.json", kSpeaker));
        clickable = keeper->AddComponent<Clickable>();
        keeper->SetActive(true);
        Step();
    }
    engine::bt::TreeComponent* Talk(const std::string& extra) {
        // The extra text is spliced in after the last field, so it has to begin with a comma or be
        // empty.
        return RunTree(R"({"type": "SingleDialogue", "fields": {"dialogueID": "20001", "talker": "Keeper",
            "displayAnchor": "Keeper", "clickable": "Keeper", "skAnim": "Keeper",
            "animName": "talk", "defaultAnimName": "idle")" + extra + "}}");
    }
    // Calls the click handler directly, so no screen position or hit test plays a part.
    void Tap() {
        engine::PointerEventData e;
        e.button = 0;
        clickable->OnPointerClick(e);
    }
    Nodes::SingleDialogue* Node(engine::bt::TreeComponent* tree) {
        return dynamic_cast<Nodes::SingleDialogue*>(tree->tree()->root());
    }
    engine::SkeletonComponent* skeleton = nullptr;
    Clickable* clickable = nullptr;
};

TEST_F(DialogueNodesTest, ATapEndsTheLineOnlyAfterTheGuardAndWithControl) {
    engine::bt::TreeComponent* tree = Talk("");
    StepSeconds(0.5);
    Tap();
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Running) << "0.5 s: too early";
    // About 0.9 s have passed now, beyond the 0.8 s guard, so only the missing control can hold
    // the next tap back.
    StepSeconds(0.4);
    PlayerData::BanControl();
    Tap();
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Running) << "no control";
    PlayerData::GainControl();
    Tap();
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Success);
    // The end dropped the tap handler: the next run is guarded again.
    tree->Run();
    Step();
    Tap();
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Running);
    EXPECT_FALSE(Node(tree)->dialogueShowed());
}

TEST_F(DialogueNodesTest, DrivenByTheFrameKeyTheLineWaitsForTheTalkEvent) {
    engine::bt::TreeComponent* tree = Talk(R"(, "driveByFrameKey": true)");
    // Shown at the event (0.1 s into the animation), so guarded until 0.9 s.
    StepSeconds(0.85);
    EXPECT_FALSE(Node(tree)->dialogueShowed());
    // 0.95 s in all, beyond the event at 0.1 s plus the guard of 0.8 s.
    StepSeconds(0.1);
    EXPECT_TRUE(Node(tree)->dialogueShowed());
    Tap();
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Success);

    engine::bt::TreeComponent* never = Talk(R"(, "driveByFrameKey": true, "eventName": "shout")");
    // Twice the length of the talk, which shows that the animation's end does not finish a line
    // without lastDialogue.
    StepSeconds(2.0);
    EXPECT_FALSE(Node(never)->dialogueShowed()) << "no such event: never shown";
    EXPECT_EQ(never->status(), TaskStatus::Running);
}

TEST_F(DialogueNodesTest, TheLastLineEndsWithTheTalkingAnimation) {
    // No tap comes in this test. The talk lasts 1 s, so the tree still runs at about 0.9 s and has
    // ended by 1.1 s.
    engine::bt::TreeComponent* tree = Talk(R"(, "lastDialogue": true, "useTrack": true, "track": 2)");
    Step();
    ASSERT_NE(skeleton->state()->GetCurrent(2), nullptr) << "the talk plays on track 2";
    StepSeconds(0.9);
    EXPECT_EQ(tree->status(), TaskStatus::Running);
    StepSeconds(0.2);
    EXPECT_EQ(tree->status(), TaskStatus::Success);
}

TEST_F(DialogueNodesTest, ShowAndEndingDialogSucceedInTheTickTheyStart) {
    // The fields set no talker: EndingDialog has none, and ShowDialog passes its unset value on.
    for (const char* type : {"ShowDialog", "EndingDialog"}) {
        SCOPED_TRACE(type);
        engine::bt::TreeComponent* tree = RunTree(std::string(R"({"type": ")") + type +
                                                  R"(", "fields": {"dialogueID": "20003", "displayAnchor": "Keeper",
                                                      "direction": "RightTop"}})");
        Step();
        EXPECT_EQ(tree->status(), TaskStatus::Success);
    }
}

}  // namespace
}  // namespace Brinmor4
