/*
 * Runs whole engines headless against a small content folder written for each test, and checks
 * exit codes, frame counts, loaded objects and log lines. Application and DataPath hold
 * process-wide state, so the fixture resets them around the tests; without that, a quit request or
 * data folder from one test could reach the next.
 */
#include "engine/app/engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/data_path.h"
#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::ResetForTests();
        std::filesystem::create_directories(content.Path() / "Scenes");
        // Start comes first in the list, so it is the scene loaded when the options name none.
        Write("project.json",
              R"({"layers": {"0": "Default"}, "tags": ["Untagged"], "scenes": ["Start", "Other"]})");
        Write("Scenes/Start.scene.json", R"({"objects": [{"id": 1, "name": "Hello"}]})");
        Write("Scenes/Other.scene.json", R"({"objects": [{"id": 1, "name": "Elsewhere"}]})");
    }
    void TearDown() override {
        Application::ResetForTests();
        DataPath::ClearOverride();
    }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(content.Path() / rel) << text;
    }
    // headless keeps its default of true, so these tests open no window; the fixed seed keeps runs
    // alike.
    EngineOptions Options(std::int64_t frames) {
        EngineOptions o;
        o.contentRoot = content.Path().string();
        o.dataDir = data.Path().string();
        o.frames = frames;
        o.seed = 7;
        return o;
    }
    LogCapture log;
    testing::TempFolder content;
    testing::TempFolder data;
};

TEST_F(EngineTest, RunsTheFirstSceneOfTheBuildListForTheGivenFrames) {
    Engine engine(Options(10));
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_TRUE(engine.firstSceneLoaded());
    EXPECT_EQ(engine.world().clock().frameCount(), 10);
    EXPECT_NE(engine.world().Find("Hello"), nullptr);
    EXPECT_EQ(engine.dataDir(), data.Path().string());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(EngineTest, FirstSceneAndStepCanBeChosen) {
    EngineOptions o = Options(3);
    o.firstScene = "Other";
    o.fixedDt = 0.5;
    Engine engine(o);
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_NE(engine.world().Find("Elsewhere"), nullptr);
    // Three frames of 0.5 s each give 1.5 s of game time.
    EXPECT_DOUBLE_EQ(engine.world().clock().time(), 1.5);
}

TEST_F(EngineTest, QuitRequestEndsTheRun) {
    Engine engine(Options(-1));
    // Start is called first because the world, and so its loop, does not exist before it. The hook
    // is what ends this run, as a frame count of -1 sets no limit.
    ASSERT_TRUE(engine.Start());
    engine.world().loop().AddHook(FrameStage::AfterUpdate, "quitter", [&] {
        if (engine.world().clock().frameCount() == 4) Application::Quit();
    });
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.world().clock().frameCount(), 4);
}

TEST_F(EngineTest, MissingContentOrSceneFails) {
    EngineOptions o = Options(2);
    o.contentRoot = (content.Path() / "nope").string();
    // This one fails inside Start, before a world is made. The unlisted scene below gets through
    // Start and fails in the load operation, which Run then turns into exit code 1.
    Engine missing(o);
    EXPECT_EQ(missing.Run(), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Content folder not found: " + o.contentRoot));
    EngineOptions bad = Options(2);
    bad.firstScene = "NotListed";
    Engine badScene(bad);
    EXPECT_EQ(badScene.Run(), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "First scene not loaded: scene not in the build list: NotListed"));
}

}  // namespace
}  // namespace engine
