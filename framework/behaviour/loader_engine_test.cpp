/*
 * Checks what the loaders of the default loader engine post and on which frame, using templates
 * from a test data folder and a project whose build list holds one scene. A loader is already
 * started when a test receives it, so listeners are attached afterwards, and the tests rely on no
 * ending being posted inside the load call. Stepping frames then brings the endings.
 */
#include "framework/behaviour/loader_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/project_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log_capture.h"
#include "engine/res/content_path.h"
#include "engine/time/time.h"
#include "framework/behaviour/scene_loader.h"
#include "framework/behaviour/ui_loader.h"
#include "framework/core/event_name.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

// Records a loader's events with the frame each came in: "COMPLETE@3",
// "FAIL:<reason>@2", "PROGRESS@1".
struct LoaderLog {
    std::vector<std::string> events;
    // The handlers capture this log by address, so it must stay in place while the loader can
    // still post.
    void Attach(NodeAction& loader) {
        loader.AddListener(EventName::COMPLETE, EventHandle<>([this] { Add("COMPLETE"); }));
        loader.AddListener(EventName::FAIL,
                           EventHandle<std::string>([this](const std::string& r) { Add("FAIL:" + r); }));
        loader.AddListener(EventName::PROGRESS, EventHandle<float>([this](const float&) { Add("PROGRESS"); }));
    }
    // The stamp is the frame count at the moment of the post: an ending on frame 7 is logged as
    // "COMPLETE@7".
    void Add(const std::string& e) { events.push_back(e + "@" + std::to_string(engine::Time::frameCount())); }
};

class LoaderEngineTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The content root outlives a test, so the old one is kept here for TearDown to put back.
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/framework/behaviour/testdata");
        ASSERT_TRUE(engine::ProjectSettings::Current().LoadText(R"({"scenes": ["Dock"]})", "test project"));
    }
    void TearDown() override {
        // The framework goes down first, while the test's project settings and content root are
        // still in force.
        FrameworkTest::TearDown();
        engine::ProjectSettings::Current().ResetToDefaults();
        engine::ContentPath::SetRoot(savedRoot_);
    }

    LoaderEngine engine_;
    LoaderLog log_;
    std::filesystem::path savedRoot_;
};

TEST_F(LoaderEngineTest, TemplateCompletesOnALaterFrameThanItsRequestWithoutProgress) {
    Step();
    const int start = engine::Time::frameCount();
    auto loader = engine_.LoadUI("View/Probe");
    log_.Attach(*loader);
    EXPECT_FALSE(loader->IsComplete());
    EXPECT_TRUE(loader->IsBusy());
    EXPECT_EQ(loader->Asset(), nullptr);

    // The request is done at the next frame; the loader finishes one after.
    Step();
    EXPECT_FALSE(loader->IsComplete());
    EXPECT_TRUE(log_.events.empty());
    Step();
    ASSERT_TRUE(loader->IsComplete());
    // With a start at frame 5 the request is done at 6 and the ending carries 7. Comparing the
    // whole list also proves that no progress was posted.
    EXPECT_EQ(log_.events, (std::vector<std::string>{"COMPLETE@" + std::to_string(start + 2)}));
    ASSERT_NE(loader->Asset(), nullptr);
    EXPECT_EQ(loader->Asset()->rootName(), "Probe");
    EXPECT_FALSE(loader->IsBusy());
}

TEST_F(LoaderEngineTest, MissingTemplateIsLoggedAndStillCompletesWithoutAsset) {
    engine::LogCapture capture;
    auto loader = engine_.LoadUI("View/Nowhere");
    log_.Attach(*loader);
    Step(3);
    EXPECT_TRUE(loader->IsComplete());
    EXPECT_FALSE(loader->IsFail());
    EXPECT_EQ(loader->Asset(), nullptr);
    ASSERT_EQ(log_.events.size(), 1u);
    // Nine characters are the length of "COMPLETE@"; the frame number after it is not this test's
    // concern.
    EXPECT_EQ(log_.events[0].substr(0, 9), "COMPLETE@");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "UILoader: template not found: View/Nowhere"));
}

TEST_F(LoaderEngineTest, StoppedTemplateLoaderPostsNothing) {
    auto loader = engine_.LoadUI("View/Probe");
    log_.Attach(*loader);
    Step();
    // One frame has passed, so by the timing of the first test the request is done but the loader
    // has yet to finish.
    loader->Stop();
    Step(4);
    EXPECT_TRUE(log_.events.empty());
    EXPECT_FALSE(loader->IsComplete());
    EXPECT_FALSE(loader->IsBusy());
}

TEST_F(LoaderEngineTest, LoaderDroppedByItsCallerStillCompletes) {
    // The caller keeps no reference: the loader's own run keeps it alive.
    bool completed = false;
    {
        auto loader = engine_.LoadUI("View/Probe");
        loader->AddListener(EventName::COMPLETE, EventHandle<>([&completed] { completed = true; }));
    }
    // The request takes one frame and the loader one more, so three steps leave a frame to spare.
    Step(3);
    EXPECT_TRUE(completed);
}

TEST_F(LoaderEngineTest, SceneLoadCompletesAfterTheSceneIsActive) {
    auto loader = engine_.LoadScene("Dock", engine::LoadSceneMode::Single);
    log_.Attach(*loader);
    EXPECT_FALSE(loader->IsComplete());
    std::string activeAtComplete;
    // The active scene is read inside the event, since a check after the steps could not tell
    // whether activation came before the post.
    loader->AddListener(EventName::COMPLETE, EventHandle<>([&activeAtComplete] {
                            activeAtComplete = engine::SceneManager::ActiveSceneName();
                        }));
    Step(4);
    EXPECT_TRUE(loader->IsComplete());
    EXPECT_EQ(activeAtComplete, "Dock");
    ASSERT_EQ(log_.events.size(), 1u);
    EXPECT_EQ(log_.events[0].substr(0, 9), "COMPLETE@");
}

TEST_F(LoaderEngineTest, UnknownSceneFailsWithTheReason) {
    auto loader = engine_.LoadScene("Atlantis", engine::LoadSceneMode::Single);
    log_.Attach(*loader);
    Step(4);
    EXPECT_TRUE(loader->IsFail());
    EXPECT_FALSE(loader->IsComplete());
    ASSERT_EQ(log_.events.size(), 1u);
    // Cutting at the first '@' drops the frame stamp, so the reason is compared whole without
    // tying the test to a frame.
    EXPECT_EQ(log_.events[0].substr(0, log_.events[0].find('@')), "FAIL:scene not in the build list: Atlantis");
}

TEST_F(LoaderEngineTest, StoppedSceneLoaderPostsNothingWhileTheLoadGoesOn) {
    auto loader = engine_.LoadScene("Dock", engine::LoadSceneMode::Single);
    log_.Attach(*loader);
    // This silences the loader only; the scene load it set off runs on, so Dock is active after
    // the steps.
    loader->Stop();
    Step(4);
    EXPECT_TRUE(log_.events.empty());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Dock");
}

}  // namespace
}  // namespace VyrGame
