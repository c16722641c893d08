/*
 * Plays short walkthrough scripts against a small sample game and checks the runner's exit code,
 * its failure message, the frames it ran and the files it left. Every test goes through Play,
 * which parses the text, runs it in a fresh WalkRunner on the fixture's data folder and hands back
 * an Outcome. Many scripts end in a command that must fail, because the message with its script
 * line shows how far the run came and what it saw. The data folder lives as long as the test, so a
 * second Play sees the files of the first unless its launch has --fresh. Tests that play several
 * scripts mostly call TearDown between them to reset the process-wide engine state.
 */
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
#include "engine/platform/testing/scoped_env.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/texture2d.h"
#include "engine/res/content_path.h"
#include "framework/core/visitor.h"

namespace Brinmor4::walk {
namespace {

// Built from the source folder given at compile time, so the content is found whatever the working
// directory is.
const std::string kContent = std::string(BRINMOR4_SOURCE_DIR) + "/devtools/walkthrough/testdata";

// TearDown is also called by hand between two runs of one test, after which the framework calls it
// once more. What is added to it must therefore bear repeated calls and must leave data_ and
// scripts_ alone, since later runs may still read them.
class WalkRunnerTest : public ::testing::Test {
  protected:
    // Kept before a run can change the root, so that TearDown can restore the same value however
    // often it runs.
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

    // The code starts at -1, which Run does not return, so an outcome that was not filled in
    // matches neither a pass (0) nor a failure (1).
    struct Outcome {
        int code = -1;
        std::string failure;
        long frames = 0;  // frames the last launch's game ran
    };
    // Runs the script on the sample content in the test's data folder.
    Outcome Play(const std::string& text, bool windowed = false) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // After a parse error the run therefore still goes on with whatever commands were parsed,
        // and the parse error is reported beside the later mismatches.
        Script script = ParseScript(text);
        EXPECT_TRUE(script.ok()) << script.error;
        RunnerOptions options;
        options.contentRoot = kContent;
        // Naming the folder keeps the runner from making a temporary one that it would remove
        // after a pass; the tests read stores and screenshots from it once the runner is gone.
        options.dataDir = data_.Path().string();
        // This name is the prefix of the expected messages, as in "t.walk:2: ...", where the
        // number is the line within the script text.
        options.scriptName = "t.walk";
        options.scriptFolder = scripts_.Path().string();
        options.windowed = windowed;
        options.renderer = engine::RendererKind::Software;
        // The runner ends with this function, so the message and the frame count are copied out
        // first.
        WalkRunner runner(options);
        Outcome out;
        out.code = runner.Run(script.commands);
        out.failure = runner.failure();
        out.frames = runner.framesRun();
        return out;
    }
    // Reads the store from disk after the run, independently of the runner's own save conditions.
    // The read's ok flag is not looked at, so a caller has to judge the text itself.
    std::string StoreText() const {
        return engine::ReadWholeFile(data_.Path() / "savedatas" / "savedata.sav").data;
    }

    // Captures the log of the test's own process. Lines of a launched game arrive here because the
    // runner relays them from the child process.
    engine::LogCapture log_;
    engine::testing::TempFolder data_;
    engine::testing::TempFolder scripts_;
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

// The three drags differ in length: 3 units is far past the drag threshold, 0.05 units stays under
// it and still counts as a click. The second checkpoint drops the click of the short drag; without
// it the tenth script line would find that old post and pass.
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
    // One second at the fixed step of 1/60 s is 60 frames. The 4 steps only divide the movement
    // and do not set the number of frames.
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
         "t.walk:2: expected unlocked L_1_1; found L_1_1 not unlocked"},
        {"launch --fresh\nexpect achievement 1", "t.walk:2: expected achievement 1; found no social platform started"},
        {"launch --fresh\nhold Key_1", "t.walk:2: cannot hold Key_1: no inventory bar is shown"},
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
        // The cases share one data folder. Those that get as far as a running game launch with
        // --fresh, so what an earlier case saved cannot affect them.
        Outcome out = Play(c.script);
        EXPECT_EQ(out.code, 1) << c.script;
        EXPECT_EQ(out.failure, c.failure) << c.script;
        // The framework resets only at the end of the test, so the reset between cases is done
        // here. The checks above are non-fatal, so one wrong message does not hide the cases after
        // it.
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

// The first selector picks a button by its eventName field, the second by its action field.
// Closing the window with the back key is waited for before the scene changes, and the final
// no-error covers the whole run, as no checkpoint cuts it short.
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

// At 108 px a unit, pixel 960,540 is world 0,0 and hits the first button, while world 4,0.3 lies
// 432 px to the right of the centre and hits the second. Pixel 1200 is 240 px from the centre,
// about 2.2 units, and hits neither. The checkpoint is needed because the first tap's
// ButtonClicked would otherwise satisfy the last line.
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

// The first save condition does not hold when it is read, so it runs frames until the store
// writes. The last one asks for a value that is not stored, and its message shows the value on
// disk, 3, which proves the file was read and not merely absent.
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

// The same script is played with two time-outs around the store's 5 s write interval. One second
// ends before the write, so the key is still absent from the file; six seconds outlast it. Unlike
// expect, wait-until must not stretch its time to reach the next write.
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

// The restart must drop --fresh, or the saved Progress would be emptied, and must flush on quit,
// or it would not be on disk yet. Clock comes from the preset, which is written once before the
// first start, and has to survive the restart as part of the data folder.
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
    // The count covers only the launch after the restart. 60 frames are one second, well short of
    // the 5 s write interval, so the values must have been on disk from the start.
    EXPECT_LT(kept.frames, 60) << "the second start should not have needed to wait for a write";
    TearDown();

    // Plays on the folder the first run filled, so Progress is there until --fresh removes it.
    Outcome fresh = Play("launch --fresh\nexpect save savedata Progress/Level = 3\n");
    EXPECT_EQ(fresh.code, 1);
    EXPECT_EQ(fresh.failure, "t.walk:2: expected save savedata Progress/Level = 3; found no key Progress in savedata.sav");
}

// The click is posted in the first process and asked for in the second, so the posts have to be
// handed over at the restart. The first checkpoint drops the seed line of the first launch, so the
// log condition must find the one from the relaunch. The second checkpoint then drops the click,
// and the last line fails.
TEST_F(WalkRunnerTest, PostsAndLogLinesLookBackAcrossARestartUpToTheLastCheckpoint) {
    // Each launch plays in a process of its own; what it saw still counts
    // after a restart, until a checkpoint, and a failure after the restart
    // names its own line.
    Outcome out = Play(
        "launch --fresh\n"
        "checkpoint\n"
        "tap scene:World/Button\n"
        "restart\n"
        "expect event ButtonClicked 7\n"
        "expect log info \"Random seed\"\n"
        "checkpoint\n"
        "expect event ButtonClicked\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:8: expected event ButtonClicked; found no post of \"ButtonClicked\" since the checkpoint");
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error, out.failure)) << "the child's lines reach the runner's log";
    // Event and log conditions and checkpoints run no frames, which leaves just the launch frame.
    EXPECT_EQ(out.frames, 1) << "the second launch ran its launch frame only";
}

// The quit button ends the game while the script goes on. Reading the store and the current view
// still works on what the game left, but a tap needs frames to run and so fails with its own
// message.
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
    // The file is put in place before the launch, and the script below launches without --fresh,
    // which would delete it and with it the error the test needs.
    ASSERT_TRUE(engine::WriteFileAtomic(data_.Path() / "savedatas" / "savedata.sav", "not json").ok);
    Outcome out = Play(
        "launch\n"
        "expect log info \"Random seed\"\n"
        "expect no-error\n");
    EXPECT_EQ(out.code, 1);
    // rfind with position 0 matches only at the start of the text, so this is a prefix check: the
    // wording of the logged error itself is left open.
    EXPECT_EQ(out.failure.rfind("t.walk:3: expected no-error; found error \"", 0), 0u) << out.failure;
    TearDown();

    // With a checkpoint after the launch the earlier error no longer counts, so no-error passes.
    // The seed line, logged during the launch, is forgotten in the same way, and that makes the
    // fourth line fail.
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

namespace Brinmor4::walk {
namespace {

// A 4 x 4 picture, all dark grey but for the pixels given.
void WritePicture(const std::filesystem::path& file, std::vector<std::pair<int, engine::Color8>> pixels = {},
                  int width = 4, int height = 4) {
    // SetPixel takes rows counted from the bottom, while the index counts from the top. In a 4 x 4
    // picture index 6 is column 2 of the second row from the top, so it is set at x 2, y 2, and
    // the comparison reports it as (2, 1).
    engine::Texture2D t(width, height);
    t.Fill(engine::Color8{40, 40, 40, 255});
    // Index in reading order: row 0 is the top row of the file.
    for (const auto& [index, color] : pixels) t.SetPixel(index % width, height - 1 - index / width, color);
    const std::vector<std::uint8_t> png = t.EncodePng();
    // A fatal assertion leaves only this helper, not the test that called it; the test goes on and
    // fails again where the picture is used.
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string(png.begin(), png.end())).ok);
}

// References lie in the scripts folder and pictures in the data folder, since the two sides of the
// condition resolve relative names against different folders.
TEST_F(WalkRunnerTest, ImagesMatchWithinTheirToleranceAndShareOfDifferingPixels) {
    WritePicture(scripts_.Path() / "ref.png");
    WritePicture(data_.Path() / "same.png");
    // Red and blue are each 10 off, so the picture passes at the default tolerance of 16 and fails
    // at 9.
    WritePicture(data_.Path() / "close.png", {{6, {50, 40, 30, 255}}});   // 10 apart: within 16
    // Green is 40 off, past the default tolerance. One pixel in 16 is 6.25%, which fails by
    // default but passes with "differ 6.25%", so the limit itself is still allowed.
    WritePicture(data_.Path() / "spot.png", {{6, {40, 80, 40, 255}}});    // one pixel of 16 (6.25%)
    // Index 1 differs in alpha alone and index 9 in its colours. Both must count to give 2 of 16,
    // or 12.50%, over the 10% allowed; if alpha were ignored, one pixel would remain and the
    // condition would hold.
    WritePicture(data_.Path() / "clear.png", {{1, {40, 40, 40, 0}}, {9, {0, 0, 0, 255}}});  // alpha counts
    WritePicture(data_.Path() / "wide.png", {}, 5, 4);
    ASSERT_TRUE(engine::WriteFileAtomic(data_.Path() / "text.png", "not a picture").ok);
    struct Case {
        const char* condition;
        const char* found;  // "" when it holds
    };
    // Only part of the message is given, as the full text for an absent file holds a temporary
    // path that changes from run to run.
    const Case cases[] = {
        {"image same.png like ref.png", ""},
        {"image close.png like ref.png", ""},
        {"image close.png like ref.png tolerance 9",
         "6.25% of 16 pixels differ by more than 9 (1), the first at (2, 1): 50,40,30,255 against 40,40,40,255"},
        {"image spot.png like ref.png",
         "6.25% of 16 pixels differ by more than 16 (1), the first at (2, 1): 40,80,40,255 against 40,40,40,255"},
        {"image spot.png like ref.png differ 6.25%", ""},
        {"image clear.png like ref.png differ 10%",
         "12.50% of 16 pixels differ by more than 16 (2), the first at (1, 0): 40,40,40,0 against 40,40,40,255"},
        {"image wide.png like ref.png", "wide.png is 5x4, ref.png is 4x4"},
        {"image same.png like missing.png", "no file "},
        {"image text.png like ref.png", "text.png is not a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // There is no --fresh here, because it would delete the pictures just written to the data
        // folder.
        Outcome out = Play(std::string("launch --screen 64x48\nexpect ") + c.condition + "\n");
        if (std::string(c.found).empty()) {
            EXPECT_EQ(out.code, 0) << out.failure;
        } else {
            EXPECT_EQ(out.code, 1);
            EXPECT_NE(out.failure.find(std::string("t.walk:2: expected ") + c.condition + "; found "),
                      std::string::npos)
                << out.failure;
            EXPECT_NE(out.failure.find(c.found), std::string::npos) << out.failure;
        }
    }
}

// The picture is compared with itself by two routes: a relative name, resolved under the data
// folder, and an absolute one, since a relative reference would be looked up in the scripts
// folder. The last command needs start.png to be a folder, which it cannot be once it is a file,
// so the write must fail.
TEST_F(WalkRunnerTest, AHeadlessScreenshotIsDrawnAtTheScreenSizeUnderTheDataFolder) {
    Outcome out = Play(
        "launch --fresh --screen 320x180\n"
        "screenshot shots/start.png\n"
        "expect image shots/start.png like " + (data_.Path() / "shots/start.png").string() + " tolerance 0 differ 0%\n"
        "screenshot shots/start.png/inside.png\n");  // under a file: cannot be written
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:4: screenshot " + (data_.Path() / "shots/start.png/inside.png").string() +
                               " not written (see the log)");
    // The 1 x 1 size is only a start; loading the PNG gives the texture the size of the picture,
    // which the checks below rely on.
    engine::Texture2D shot(1, 1);
    const std::string png = engine::ReadWholeFile(data_.Path() / "shots" / "start.png").data;
    ASSERT_TRUE(shot.LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size())));
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 180);
}

// 0.5 s gives 30 frames and the tap two more, down and up, hence 32. The 60 frames of the first
// wait lie before begin and must not be counted. The second end has nothing left to close, so it
// is the command that fails.
TEST_F(WalkRunnerTest, FrameStatsCoverTheFramesBetweenBeginAndEnd) {
    Outcome out = Play(
        "launch --fresh\n"
        "wait 1\n"
        "frame-stats begin\n"
        "wait 0.5\n"
        "tap scene:World/Button\n"
        "frame-stats end\n"
        "frame-stats end\n");
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:7: \"frame-stats end\" without \"frame-stats begin\"");
    EXPECT_TRUE(log_.Contains("Frame stats: 32 frames, median ")) << "30 frames of waiting and 2 of the tap";
}

TEST_F(WalkRunnerTest, AWindowedRunFailsAtLaunchWithoutADisplay) {
    // SDL_VIDEODRIVER is cleared along with the display variables, since a dummy driver set in the
    // surrounding environment would open a window after all. The variables must be set before Play
    // and stay so until it returns.
    engine::testing::ScopedEnv display("DISPLAY", nullptr);
    engine::testing::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    engine::testing::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    Outcome out = Play("launch --fresh\nexpect scene Start\n", true);
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.failure, "t.walk:1: no window could be opened (see the log)");
}

// Plays the same sample script as the headless test, so both input routes must lead to the same
// results.
TEST_F(WalkRunnerTest, AWindowedRunSendsItsTapsDragsAndKeysAsSdlEvents) {
    // SDL's dummy video driver gives a window with a software renderer and
    // an event queue, without a display.
    engine::testing::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // Keeps the run from needing a sound device, as the dummy video driver does for the display.
    engine::testing::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    engine::FileReadResult sample = engine::ReadWholeFile(kContent + "/scripts/sample.walk");
    ASSERT_TRUE(sample.ok);
    // The added commands follow the sample's text directly, so that file has to end with a line
    // break or its last command would merge with "checkpoint". The checkpoint keeps clicks from
    // the sample from satisfying the event condition.
    Outcome out = Play(sample.data +
                           "checkpoint\n"
                           "drag scene:World/Button to world:0.05,0 steps 2\n"  // a few pixels: still a click
                           "expect event ButtonClicked 7\n"
                           "screenshot window.png\n",
                       true);
    EXPECT_EQ(out.code, 0) << out.failure;
    // Without this check the test could pass on a headless run, as the script itself would play
    // there too.
    EXPECT_TRUE(log_.Contains("Window 1920x1080")) << "the run must have been windowed";
    engine::Texture2D shot(1, 1);
    const std::string png = engine::ReadWholeFile(data_.Path() / "window.png").data;
    ASSERT_TRUE(shot.LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size())));
    EXPECT_EQ(shot.width(), 1920);
    EXPECT_EQ(shot.height(), 1080);
}

}  // namespace
}  // namespace Brinmor4::walk
