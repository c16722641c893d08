#include "devtools/walkthrough/walk_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/engine.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_path.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "framework/core/visitor.h"

namespace Brinmor4::walk {
namespace {

const std::string kContent = std::string(BRINMOR4_SOURCE_DIR) + "/devtools/walkthrough/testdata";

class WalkRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { savedRoot_ = engine::ContentPath::Root(); }
    void TearDown() override {
        VyrGame::Visitor::Internal_Reset();
        engine::Log::SetLogFile("");
        engine::DataPath::ClearOverride();
        engine::ContentPath::SetRoot(savedRoot_);
        engine::Screen::ResetForTests();
        engine::SystemInfo::ResetForTests();
        engine::Application::ResetForTests();
        engine::PreferenceStore::ResetInstanceForTests();
    }

    struct Outcome {
        int code = -1;
        std::string failure;
        long frames = 0;  // frames the last engine ran
    };
    // Runs the script on the sample content in the test's data folder.
    Outcome Play(const std::string& text) {
        Script script = ParseScript(text);
        EXPECT_TRUE(script.ok()) << script.error;
        RunnerOptions options;
        options.contentRoot = kContent;
        options.dataDir = data_.Path().string();
        options.scriptName = "t.walk";
        WalkRunner runner(options);
        Outcome out;
        out.code = runner.Run(script.commands);
        out.failure = runner.failure();
        if (runner.engine()) out.frames = static_cast<long>(runner.engine()->world().loop().framesRun());
        return out;
    }
    std::string StoreText() const {
        return engine::ReadWholeFile(data_.Path() / "savedatas" / "savedata.sav").data;
    }

    engine::LogCapture log_;
    engine::testing::TempFolder data_;
    std::filesystem::path savedRoot_;
};

TEST_F(WalkRunnerTest, TheSampleScriptPlaysTapsTheBackKeyAndARestart) {
    engine::FileReadResult script = engine::ReadWholeFile(kContent + "/scripts/sample.walk");
    ASSERT_TRUE(script.ok);
    Outcome out = Play(script.data);
    EXPECT_EQ(out.code, 0) << out.failure;
    EXPECT_EQ(out.failure, "");
    EXPECT_NE(StoreText().find("\"Progress\""), std::string::npos) << StoreText();
}

TEST_F(WalkRunnerTest, ATapPostsTheClickAndADragPastTheThresholdDoesNot) {
    Outcome out = Play(
        "launch --fresh\n"
        "drag scene:World/Button to world:3,0 time 0.5 steps 5\n"
        "expect event ButtonDragged\n"
        "expect window SampleWindow closed\n"
        "checkpoint\n"
        "drag scene:World/Button to world:0.05,0 steps 2\n"  // about 5 px: still a click
        "expect event ButtonClicked 7\n"
        "checkpoint\n"
        "drag scene:World/Button to world:3,0 steps 3\n"
        "expect event ButtonClicked\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:10: expected event ButtonClicked; found no post of \"ButtonClicked\" since the checkpoint");
}

TEST_F(WalkRunnerTest, ADragTakesItsTimeInFrames) {
    Outcome out = Play("launch --fresh\ndrag scene:World/Button to world:3,0 time 1 steps 4\n");
    EXPECT_EQ(out.code, 0) << out.failure;
    // The launch frame, the down frame, 60 frames of moves, the up frame.
    EXPECT_EQ(out.frames, 1 + 1 + 60 + 1);
}

TEST_F(WalkRunnerTest, WaitUntilFailsAtItsTimeOutAfterRunningThatLong) {
    Outcome out = Play("launch --fresh\nwait-until view SampleView timeout 0.5\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:2: expected view SampleView within 0.5 s; found no view");
    EXPECT_EQ(out.frames, 1 + 30);
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error, out.failure));
}

TEST_F(WalkRunnerTest, TheFirstFailingCommandStopsTheRunWithWhatWasExpectedAndFound) {
    struct Case {
        std::string script;
        std::string failure;
    };
    const Case cases[] = {
        {"launch --fresh\nexpect scene Second\nexpect no-error", "t.walk:2: expected scene Second; found scene \"Start\""},
        {"launch --fresh\nexpect window SampleWindow open", "t.walk:2: expected window SampleWindow open; found no open window"},
        {"launch --fresh\ntap scene:World/Button\nexpect event ButtonClicked 8",
         "t.walk:3: expected event ButtonClicked 8; found \"ButtonClicked\" posted with 7"},
        {"launch --fresh\nexpect log error \"boom\"",
         "t.walk:2: expected log error \"boom\"; found 0 error line(s) since the checkpoint, none containing \"boom\""},
        {"launch --fresh\nexpect active scene:World/Hidden", "t.walk:2: expected active scene:World/Hidden; found Hidden inactive"},
        {"launch --fresh\nexpect active scene:World/Nowhere",
         "t.walk:2: expected active scene:World/Nowhere; found no object at that path"},
        {"launch --fresh\nexpect unlocked L_1_1",
         "t.walk:2: expected unlocked L_1_1; found the minigame unlock state is not available in this build"},
        {"launch --fresh\nexpect achievement 1", "t.walk:2: expected achievement 1; found no social platform started"},
        {"launch --fresh\nhold Key_1", "t.walk:2: \"hold Key_1\": the prop bar is not available in this build"},
        {"launch --fresh\ntap scene:World/Nothing",
         "t.walk:2: cannot tap scene:World/Nothing: no active object at that path"},
        {"launch --fresh\ntap ui:SampleView/SaveBtn", "t.walk:2: cannot tap ui:SampleView/SaveBtn: screen SampleView is not shown"},
        {"launch --fresh\ntap type:NoSuchThing", "t.walk:2: cannot tap type:NoSuchThing: no component type \"NoSuchThing\""},
        {"launch --fresh\nscene Nowhere", "t.walk:2: scene Nowhere not loaded: scene not in the build list: Nowhere"},
        {"launch --fresh --first-scene Nowhere", "t.walk:1: the first scene \"Nowhere\" did not load"},
        {"launch --fresh --lang xx_YY", "t.walk:1: unknown language \"xx_YY\""},
        {"launch --fresh --preset ../x K V", "t.walk:1: --preset ../x K: store name \"../x\" is not allowed"},
        {"tap scene:World/Button", "t.walk:1: \"tap scene:World/Button\" before launch"},
        {"restart", "t.walk:1: \"restart\" before launch"},
        {"launch --fresh\nrepeat 2 {\nwait 0.1\nexpect scene Second\n}", "t.walk:4: expected scene Second; found scene \"Start\""},
        // Labels: the shown text, a label-less object, a key without texts.
        {"launch --fresh\ntap scene:World/Button\nwait-until view SampleView timeout 2\nexpect text ui:SampleView/Title = Hut",
         "t.walk:4: expected text ui:SampleView/Title = Hut; found Title shows \"Cave\""},
        {"launch --fresh\ntap scene:World/Button\nwait-until view SampleView timeout 2\nexpect text ui:SampleView/SaveBtn = x",
         "t.walk:4: expected text ui:SampleView/SaveBtn = x; found Save has no label"},
        {"launch --fresh\ntap scene:World/Button\nwait-until view SampleView timeout 2\nexpect text ui:SampleView/Title key 1014",
         "t.walk:4: expected text ui:SampleView/Title key 1014; found no text for the key \"1014\""},
    };
    for (const Case& c : cases) {
        Outcome out = Play(c.script);
        EXPECT_EQ(out.code, 1) << c.script;
        EXPECT_EQ(out.failure, c.failure) << c.script;
        TearDown();
    }
}

TEST_F(WalkRunnerTest, ATextConditionReadsTheShownLabel) {
    Outcome out = Play(
        "launch --fresh\n"
        "tap scene:World/Button\n"
        "wait-until view SampleView timeout 2\n"
        "expect text ui:SampleView/Title = Cave\n"
        "expect no-error\n");
    EXPECT_EQ(out.code, 0) << out.failure;
}

TEST_F(WalkRunnerTest, ComponentSelectorsMatchByTypeAndField) {
    Outcome out = Play(
        "launch --fresh\n"
        "tap type:SampleButton[eventName=WindowAsked]\n"
        "wait-until window SampleWindow open timeout 2\n"
        "expect active type:SampleButton[action=window]\n"
        "back\n"
        "wait-until window SampleWindow closed timeout 2\n"
        "scene Second\n"
        "expect scene Second\n"
        "expect no-error\n");
    EXPECT_EQ(out.code, 0) << out.failure;
}

TEST_F(WalkRunnerTest, ScreenAndWorldPointsGoThroughTheCamera) {
    // 1920x1080 and an orthographic size of 5: 108 px a unit, origin at the centre.
    Outcome out = Play(
        "launch --fresh --screen 1920x1080\n"
        "tap-at 960 540\n"
        "expect event ButtonClicked 7\n"
        "tap world:4,0.3\n"
        "expect event WindowAsked\n"
        "checkpoint\n"
        "tap-at 1200 540\n"  // between the two buttons
        "expect event ButtonClicked\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:8: expected event ButtonClicked; found no post of \"ButtonClicked\" since the checkpoint");
}

TEST_F(WalkRunnerTest, ASaveConditionWaitsForTheStoresNextWrite) {
    Outcome out = Play(
        "launch --fresh\n"
        "tap scene:World/Button\n"
        "wait-until view SampleView timeout 2\n"
        "tap ui:SampleView/SaveBtn\n"
        "expect save savedata Progress/Name = Cave\n"
        "expect save savedata Progress = '{\"Level\":3,\"Name\":\"Cave\"}'\n"
        "expect save savedata Progress/Level = 4\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:7: expected save savedata Progress/Level = 4; found Progress/Level = 3");
    // The store writes at its 5 s interval; the condition waited for it.
    EXPECT_GT(out.frames, 5 * 60);
}

TEST_F(WalkRunnerTest, WaitUntilASaveValueKeepsItsOwnTimeOut) {
    Outcome out = Play(
        "launch --fresh\n"
        "tap scene:World/Button\n"
        "wait-until view SampleView timeout 2\n"
        "tap ui:SampleView/SaveBtn\n"
        "wait-until save savedata Progress/Level = 3 timeout 1\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure,
              "t.walk:5: expected save savedata Progress/Level = 3 within 1.0 s; found no key Progress in savedata.sav");
    TearDown();
    out = Play(
        "launch --fresh\n"
        "tap scene:World/Button\n"
        "wait-until view SampleView timeout 2\n"
        "tap ui:SampleView/SaveBtn\n"
        "wait-until save savedata Progress/Level = 3 timeout 6\n");
    EXPECT_EQ(out.code, 0) << out.failure;
}

TEST_F(WalkRunnerTest, RestartFlushesTheStoresAndKeepsTheDataFolderWhileFreshEmptiesIt) {
    // The change is made well within the save interval: only the quit of
    // the restart writes it, and the second start reads it back.
    Outcome kept = Play(
        "launch --fresh --preset savedata Clock '{\"Hour\":12}'\n"
        "expect save savedata Clock/Hour = 12\n"
        "tap scene:World/Button\n"
        "wait-until view SampleView timeout 2\n"
        "tap ui:SampleView/SaveBtn\n"
        "restart\n"
        "expect save savedata Progress/Level = 3\n"
        "expect save savedata Clock/Hour = 12\n");
    EXPECT_EQ(kept.code, 0) << kept.failure;
    EXPECT_LT(kept.frames, 60) << "the second start should not have needed to wait for a write";
    TearDown();

    Outcome fresh = Play("launch --fresh\nexpect save savedata Progress/Level = 3\n");
    EXPECT_EQ(fresh.code, 1);
    EXPECT_EQ(fresh.failure, "t.walk:2: expected save savedata Progress/Level = 3; found no key Progress in savedata.sav");
}

TEST_F(WalkRunnerTest, AfterTheGameQuitsConditionsStillReadButInputFails) {
    Outcome out = Play(
        "launch --fresh\n"
        "tap scene:World/Button\n"
        "wait-until view SampleView timeout 2\n"
        "tap ui:SampleView/SaveBtn\n"
        "tap scene:World/QuitButton\n"
        "expect save savedata Progress/Name = Cave\n"  // flushed by the quit
        "expect view SampleView\n"
        "tap scene:World/Button\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:8: \"tap scene:World/Button\": the game has quit");
    EXPECT_LT(out.frames, 60) << "the save was read without waiting for an interval";
}

TEST_F(WalkRunnerTest, LogAndErrorConditionsLookBackToTheLastCheckpoint) {
    // A store file that does not read: the game logs an error and goes on.
    std::filesystem::create_directories(data_.Path() / "savedatas");
    ASSERT_TRUE(engine::WriteFileAtomic(data_.Path() / "savedatas" / "savedata.sav", "not json").ok);
    Outcome out = Play(
        "launch\n"
        "expect log info \"Random seed\"\n"
        "expect no-error\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure.rfind("t.walk:3: expected no-error; found error \"", 0), 0u) << out.failure;
    TearDown();

    out = Play(
        "launch\n"
        "checkpoint\n"
        "expect no-error\n"
        "expect log info \"Random seed\"\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure,
              "t.walk:4: expected log info \"Random seed\"; found 0 info line(s) since the checkpoint, none containing "
              "\"Random seed\"");
}

}  // namespace
}  // namespace Brinmor4::walk
