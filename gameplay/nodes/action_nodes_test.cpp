/*
 * Runs small behaviour trees written as JSON and checks how action and condition nodes end, what
 * they save and which events they post. Tests that count runs build a tree once and restart it
 * through RunOnce; the timed ones start a tree and step the clock to look at it midway and at its
 * end. Nodes reach the same services and save data that the tests read through Visitor, so a
 * result is checked both as a node status and as a change in the game's state. ShakeTest extends
 * the fixture with a camera that carries the shake effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "framework/media/camera_fade.h"
#include "engine/time/time.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/effect/shake.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_data_manager.h"
#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/nodes/shake_pe.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using engine::bt::TaskStatus;
using VyrGame::Visitor;

// Adds a restart helper to the scripting fixture, so one tree object can be run several times
// while its nodes keep what they counted.
class ActionNodesTest : public testing::ScriptingTest {
  protected:
    // The status a fresh run of the tree ends with (the tree is stopped
    // first, so a run always starts from its root).
    TaskStatus RunOnce(engine::bt::TreeComponent* tree) {
        tree->Stop();
        tree->Run();
        // One step is enough only for nodes that end in their first tick; a fade or tween would
        // still read Running here.
        Step();
        return tree->status();
    }
};

// The count lives on across restarts of the same tree and success needs an exact hit. With count 3
// the runs fail, fail, succeed, then fail for good because the count has passed 3. A count of 0 is
// never hit, and a count of 1 is hit by the first run alone.
TEST_F(ActionNodesTest, AClickCounterSucceedsOnlyAtTheRunThatReachesItsCount) {
    struct Case {
        int count;
        std::vector<TaskStatus> runs;
    };
    const TaskStatus F = TaskStatus::Failure, S = TaskStatus::Success;
    const Case cases[] = {{3, {F, F, S, F, F, F}}, {0, {F, F, F}}, {1, {S, F}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        // Each case needs its own tree, as a reused one would bring along the clicks of the case
        // before. The closing braces end the fields, the root and the document, in that order.
        engine::bt::TreeComponent* tree =
            MakeTree(R"({"root": {"type": "ClickCounter", "fields": {"count": )" + std::to_string(c.count) + "}}}");
        std::vector<TaskStatus> got;
        for (std::size_t i = 0; i < c.runs.size(); ++i) got.push_back(RunOnce(tree));
        EXPECT_EQ(got, c.runs);
    }
}

// The counter adds one per run and the condition after it decides how the sequence ends. Three
// runs bring the stored number to 3, which meets the target of 3; after the restart a fourth run
// must give 4, not 1.
TEST_F(ActionNodesTest, ASavedCounterGoesOnFromTheStoredNumberAfterAReload) {
    const std::string tree = R"({"variables": [{"name": "taps", "type": "SharedInt", "value": 0}],
        "root": {"type": "Sequence", "children": [
            {"type": "Counter", "fields": {"count": {"shared": "taps"}, "savedValue": true,
                                           "saveKey": "L_Test_Taps"}},
            {"type": "IsCounterSatisfy", "fields": {"count": {"shared": "taps"}, "target": 3,
                                                    "savedValue": true, "saveKey": "L_Test_Taps"}}]}})";
    engine::bt::TreeComponent* counter = MakeTree(tree);
    EXPECT_EQ(RunOnce(counter), TaskStatus::Failure);
    EXPECT_EQ(RunOnce(counter), TaskStatus::Failure);
    EXPECT_EQ(RunOnce(counter), TaskStatus::Success) << "the condition sees the third count";
    EXPECT_EQ(Visitor::SaveData()->Default()->GetString("L_Test_Taps", ""), "3");
    Visitor::SaveData()->SaveDirtyStores();
    // The number is kept as a JSON string, hence the quotes around 3 in the text searched for.
    EXPECT_NE(Read(SaveFile("savedata.sav")).find(R"("L_Test_Taps":"3")"), std::string::npos);

    // The restart drops the live state, so whatever the next trees see has to come from the saved
    // file. The flush above must therefore come first.
    Restart();
    // A condition alone reads the stored number at its start.
    engine::bt::TreeComponent* check = MakeTree(R"({"root": {"type": "IsCounterSatisfy", "fields": {
        "target": 3, "savedValue": true, "saveKey": "L_Test_Taps"}}})");
    EXPECT_EQ(RunOnce(check), TaskStatus::Success);
    counter = MakeTree(tree);
    EXPECT_EQ(RunOnce(counter), TaskStatus::Success);
    // The new tree declares taps as 0, so 4 proves that the counter went on from the stored 3.
    EXPECT_EQ(Visitor::SaveData()->Default()->GetString("L_Test_Taps", ""), "4");
    // Unsaved, the shared count alone decides.
    engine::bt::TreeComponent* local = MakeTree(R"({"root": {"type": "IsCounterSatisfy", "fields": {
        "count": 2, "target": 3, "saveKey": "L_Test_Taps"}}})");
    // The store holds 4, which would pass a target of 3. The node must look at its own count of 2
    // because savedValue is not set.
    EXPECT_EQ(RunOnce(local), TaskStatus::Failure);
}

// Both keys are refused with a logged error, yet the node still succeeds, so a bad key does not
// stop the sequence it stands in.
TEST_F(ActionNodesTest, ASavedCounterNeverOverwritesASaveSection) {
    Visitor::MiniGame()->Unlock("L_1_Game");
    // Flushed first so that the text taken next already holds the unlock; otherwise the later
    // comparison would fail on a difference the counter did not cause.
    Visitor::SaveData()->SaveDirtyStores();
    const std::string before = Visitor::SaveData()->Default()->GetString("MiniGame_Savedata", "");
    for (const char* key : {"MiniGame_Savedata", ""}) {
        SCOPED_TRACE(std::string("key \"") + key + "\"");
        engine::LogCapture log;
        engine::bt::TreeComponent* tree = RunTree(std::string(R"({"type": "Counter", "fields": {"savedValue": true,
            "saveKey": ")") + key + R"("}})");
        Step();
        EXPECT_EQ(tree->status(), TaskStatus::Success);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                            std::string("Counter: the save key \"") + key + "\" is empty or a save section's key"));
    }
    // A second flush brings out any wrong write before the section is compared with its earlier
    // text.
    Visitor::SaveData()->SaveDirtyStores();
    EXPECT_EQ(Visitor::SaveData()->Default()->GetString("MiniGame_Savedata", ""), before);
    EXPECT_TRUE(Visitor::MiniGame()->IsUnlock("L_1_Game"));
}

TEST_F(ActionNodesTest, UnlockGameSucceedsOnlyForANewValidIdAndPostsOnlyThen) {
    std::vector<std::string> posted;
    // Untyped, as the game's own listeners of this event are.
    VyrGame::EventHandle<engine::Any> onUnlock([&](const engine::Any& id) {
        if (const auto* text = id.TryGet<std::string>()) posted.push_back(*text);
    });
    Visitor::EventCenter().AddListener("OnMiniGameUnlock", onUnlock);
    struct Case {
        const char* id;
        TaskStatus status;
        std::vector<std::string> posted;
    };
    // The order matters because the cases share one save: the second fails only since the first
    // has already unlocked the same id.
    const Case cases[] = {
        {"L_1_Game", TaskStatus::Success, {"L_1_Game"}},
        {"L_1_Game", TaskStatus::Failure, {}},
        {"None", TaskStatus::Failure, {}},
        {"", TaskStatus::Failure, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("id \"") + c.id + "\"");
        // Cleared per case so that a post left from the first unlock is not counted for a later
        // one.
        posted.clear();
        engine::bt::TreeComponent* tree = RunTree(std::string(R"({"type": "UnlockGame", "fields": {"miniGameID": ")") +
                                                  c.id + R"("}})");
        Step();
        EXPECT_EQ(tree->status(), c.status);
        EXPECT_EQ(posted, c.posted);
    }
    EXPECT_TRUE(Visitor::MiniGame()->IsUnlock("L_1_Game"));
    // A refused id must leave no entry in the save section either.
    EXPECT_FALSE(MiniGameSaveData::Instance().Contains("None"));
}

TEST_F(ActionNodesTest, FadeAndTweenNodesEndEvenWhenAnotherFadeOrTweenTookOver) {
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* camObject = engine::SceneObject::Create("Cam");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    engine::bt::TreeComponent* fade =
        RunTree(R"({"type": "CanvasFade", "fields": {"_canvasGroup": "Panel", "duration": 1, "forward": true}})");
    engine::bt::TreeComponent* zoom =
        RunTree(R"({"type": "TweenCameraSize", "fields": {"camera": "Cam", "toSize": 3, "duration": 1}})");
    engine::bt::TreeComponent* cover = RunTree(R"({"type": "CameraFadeLightToDark", "fields": {"duration": 1}})");
    StepSeconds(0.2);
    EXPECT_EQ(fade->status(), TaskStatus::Running);
    EXPECT_EQ(zoom->status(), TaskStatus::Running);
    EXPECT_EQ(cover->status(), TaskStatus::Running);
    // Others take over the group, the camera and the cover.
    engine::KillTweens(group);
    engine::KillTweens(camera);
    // This fade takes 0.1 seconds, so the cover is at rest again well within the 0.3 seconds
    // stepped next.
    Visitor::CameraFade->FadeOut(0.1f);
    StepSeconds(0.3);
    EXPECT_EQ(fade->status(), TaskStatus::Success);
    EXPECT_EQ(zoom->status(), TaskStatus::Success);
    EXPECT_EQ(cover->status(), TaskStatus::Success);

    // Undisturbed, they end with their own fade or tween.
    engine::bt::TreeComponent* back =
        RunTree(R"({"type": "CanvasFade", "fields": {"_canvasGroup": "Panel", "duration": 0.5}})");
    // With a duration of 0.5 seconds the node must still run at 0.3 and be done at 0.6. The
    // forward field is left out, so the alpha goes to 1.
    StepSeconds(0.3);
    EXPECT_EQ(back->status(), TaskStatus::Running);
    StepSeconds(0.3);
    EXPECT_EQ(back->status(), TaskStatus::Success);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// Fixture for the ShakePE node: a camera with a Shake effect that the node finds by the object
// name "ShakeCam".
class ShakeTest : public ActionNodesTest {
  protected:
    void SetUp() override {
        ActionNodesTest::SetUp();
        engine::SceneObject* cam = engine::SceneObject::Create("ShakeCam");
        cam->AddComponent<engine::Camera>();
        shake = cam->AddComponent<VyrGame::Shake>();
        shake->intensity = 2.0f;
        // The effect starts switched off, so a test that finds it enabled knows the node did it.
        shake->SetEnabled(false);
    }
    engine::bt::TreeComponent* Shake(float duration) {
        return RunTree(R"({"type": "ShakePE", "fields": {"camera": "ShakeCam", "duration": )" +
                       std::to_string(duration) + "}}");
    }
    Nodes::ShakePE* Node(engine::bt::TreeComponent* tree) {
        // The cast gives null if the root is of another type, so this suits only trees whose root
        // is the shake node itself.
        return dynamic_cast<Nodes::ShakePE*>(tree->tree()->root());
    }
    VyrGame::Shake* shake = nullptr;
};

TEST_F(ShakeTest, TheTransitionIsAFifthOfTheDurationAtMostHalfASecond) {
    // A fifth of 1 second is 0.2 and of 2 seconds is 0.4; a fifth of 10 seconds would be 2, which
    // the limit cuts to 0.5.
    const std::pair<float, float> cases[] = {{1.0f, 0.2f}, {10.0f, 0.5f}, {2.0f, 0.4f}};
    for (const auto& [duration, transition] : cases) {
        SCOPED_TRACE("duration " + std::to_string(duration));
        engine::bt::TreeComponent* tree = Shake(duration);
        Step();
        EXPECT_FLOAT_EQ(Node(tree)->transition(), transition);
        EXPECT_TRUE(shake->enabled());
        // All cases shake the same effect, so each is stopped before the next one starts.
        tree->Stop();
    }
}

TEST_F(ShakeTest, APausedShakeEndsLaterByThePauseAndASecondShakeStillShakes) {
    const double began = engine::Time::time();
    engine::bt::TreeComponent* tree = Shake(3.0f);
    // The transition of a 3 second shake is 0.5 seconds, since a fifth would be 0.6. At 1.5
    // seconds the shake is halfway through and at full strength.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(shake->GetIntensity(), 2.0f) << "holding at the configured intensity";
    tree->Pause(true);
    StepSeconds(2.0);
    tree->Pause(false);
    ASSERT_TRUE(StepUntil([&] { return tree->status() != TaskStatus::Running; }, 600));
    EXPECT_EQ(tree->status(), TaskStatus::Success);
    // 3 seconds of shaking plus 2 seconds of pause make 5. The tolerance is two and a half
    // sixtieths of a second, about 0.04, to allow for the time being cut into steps.
    EXPECT_NEAR(engine::Time::time() - began, 5.0, 2.5 / 60.0);
    EXPECT_FLOAT_EQ(shake->GetIntensity(), 0.0f);
    EXPECT_FALSE(shake->enabled());

    // The effect was left at 0; the next shake still reaches its strength.
    engine::bt::TreeComponent* second = Shake(2.0f);
    // Halfway through 2 seconds and past the 0.4 second transition, so full strength is due. A
    // node that took its strength from the effect's current value would stay at 0.
    StepSeconds(1.0);
    EXPECT_TRUE(shake->enabled());
    EXPECT_FLOAT_EQ(shake->GetIntensity(), 2.0f);
    ASSERT_TRUE(StepUntil([&] { return second->status() == TaskStatus::Success; }, 200));
    EXPECT_FLOAT_EQ(shake->GetIntensity(), 0.0f);
}

// With a duration of 0 there is no time to ramp up or hold, so one step must both end the node and
// leave the effect off.
TEST_F(ShakeTest, AShakeOfNoDurationSucceedsAtOnceWithTheEffectOff) {
    engine::bt::TreeComponent* tree = Shake(0.0f);
    Step();
    EXPECT_EQ(tree->status(), TaskStatus::Success);
    EXPECT_FALSE(shake->enabled());
    EXPECT_FLOAT_EQ(shake->GetIntensity(), 0.0f);
}

}  // namespace
}  // namespace Brinmor4
