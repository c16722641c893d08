/*
 * Drives the custom loaders with test load functions that end at once or after 0.1 seconds, with a
 * result or an exception. The fixture points the content root at the test data and names the scene
 * Dock in the project settings. Tests of delayed loads attach listeners after the start, step the
 * frames and compare the logged events. Loads that end inside Start are judged by the loader's
 * state, since listeners attached later would miss the event.
 */
#include "framework/behaviour/custom_loader_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/project_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/sched/wait.h"
#include "framework/core/event_name.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using TemplatePtr = std::shared_ptr<engine::Template>;

// What a caller-supplied load does.
enum class Outcome { AtOnce, AfterDelay, Throws, ThrowsAfterDelay };

// The path is taken by value because the coroutine still uses it after the delay, when a
// referenced string might be gone.
engine::Task<TemplatePtr> LoadTemplate(Outcome outcome, std::string path) {
    if (outcome == Outcome::AfterDelay || outcome == Outcome::ThrowsAfterDelay) co_await engine::Delay(0.1f);
    if (outcome == Outcome::Throws || outcome == Outcome::ThrowsAfterDelay)
        throw std::runtime_error("download of " + path + " refused");
    co_return engine::Resources::Load<engine::Template>(path);
}

engine::Task<void> PrepareScene(Outcome outcome, std::string name) {
    if (outcome == Outcome::AfterDelay || outcome == Outcome::ThrowsAfterDelay) co_await engine::Delay(0.1f);
    if (outcome == Outcome::Throws || outcome == Outcome::ThrowsAfterDelay)
        throw std::runtime_error("bundle of " + name + " corrupt");
}

// The listeners capture this object's address, so it must stay in place for as long as the loader
// can post events.
struct Events {
    std::vector<std::string> list;
    void Attach(NodeAction& loader) {
        loader.AddListener(EventName::COMPLETE, EventHandle<>([this] { list.push_back("COMPLETE"); }));
        loader.AddListener(EventName::FAIL,
                           EventHandle<std::string>([this](const std::string& r) { list.push_back("FAIL:" + r); }));
    }
};

class CustomLoaderEngineTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/framework/behaviour/testdata");
        ASSERT_TRUE(engine::ProjectSettings::Current().LoadText(R"({"scenes": ["Dock"]})", "test project"));
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        engine::ProjectSettings::Current().ResetToDefaults();
        // The content root is shared by the whole process, so the saved one is put back for later
        // tests.
        engine::ContentPath::SetRoot(savedRoot_);
    }

    // The lambdas copy the outcome, so the returned engine does not depend on this call's
    // argument.
    CustomLoaderEngine Engine(Outcome outcome) {
        return CustomLoaderEngine([outcome](const std::string& path) { return LoadTemplate(outcome, path); },
                                  [outcome](const std::string& name) { return PrepareScene(outcome, name); });
    }

    Events events_;
    std::filesystem::path savedRoot_;
};

TEST_F(CustomLoaderEngineTest, TemplateTaskAlreadyCompleteGivesACompleteLoader) {
    CustomLoaderEngine engine = Engine(Outcome::AtOnce);
    // This task never waits, so Await runs through to Finish before LoadUI returns.
    auto loader = engine.LoadUI("View/Probe");
    EXPECT_TRUE(loader->IsComplete());
    ASSERT_NE(loader->Asset(), nullptr);
    EXPECT_EQ(loader->Asset()->rootName(), "Probe");
    EXPECT_EQ(std::static_pointer_cast<CustomUILoader>(loader)->Path(), "View/Probe");
}

TEST_F(CustomLoaderEngineTest, TemplateTaskThatEndsLaterCompletesOrFails) {
    struct Case {
        Outcome outcome;
        std::vector<std::string> events;
        bool hasAsset;
    };
    const Case cases[] = {
        {Outcome::AfterDelay, {"COMPLETE"}, true},
        {Outcome::ThrowsAfterDelay, {"FAIL:download of View/Probe refused"}, false},
    };
    for (const Case& c : cases) {
        CustomLoaderEngine engine = Engine(c.outcome);
        Events events;
        auto loader = engine.LoadUI("View/Probe");
        EXPECT_FALSE(loader->IsComplete());
        // Attaching here is early enough, because the delayed task has not yet ended.
        events.Attach(*loader);
        Step(12);
        // The outcome's number is printed on failure to show which case of the table broke.
        EXPECT_EQ(events.list, c.events) << static_cast<int>(c.outcome);
        EXPECT_EQ(loader->Asset() != nullptr, c.hasAsset) << static_cast<int>(c.outcome);
        EXPECT_FALSE(loader->IsBusy());
    }
}

TEST_F(CustomLoaderEngineTest, TemplateTaskThatThrowsAtOnceFailsInsideStart) {
    CustomLoaderEngine engine = Engine(Outcome::Throws);
    auto loader = engine.LoadUI("View/Probe");
    // Await catches the exception, so LoadUI returns normally with a loader that has already
    // failed.
    EXPECT_TRUE(loader->IsFail());
    EXPECT_FALSE(loader->IsComplete());
    EXPECT_FALSE(loader->IsBusy());
    EXPECT_EQ(loader->Asset(), nullptr);
}

TEST_F(CustomLoaderEngineTest, StoppedLoaderIgnoresItsTaskOutcome) {
    CustomLoaderEngine engine = Engine(Outcome::ThrowsAfterDelay);
    auto loader = engine.LoadUI("View/Probe");
    events_.Attach(*loader);
    // The task still throws after its delay, but by then the loader is not busy and Await returns
    // before reaching Fail.
    loader->Stop();
    Step(12);
    EXPECT_TRUE(events_.list.empty());
    EXPECT_FALSE(loader->IsFail());
}

TEST_F(CustomLoaderEngineTest, SceneTaskThenTheSceneLoad) {
    CustomLoaderEngine engine = Engine(Outcome::AfterDelay);
    auto loader = engine.LoadScene("Dock", engine::LoadSceneMode::Single);
    events_.Attach(*loader);
    // Three steps end short of the 0.1 second delay.
    Step(3);
    // The task is still waiting: the scene has not been asked for yet.
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Dock");
    // These steps cover the rest of the delay and also the scene load, which starts only after it.
    Step(12);
    EXPECT_EQ(events_.list, (std::vector<std::string>{"COMPLETE"}));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Dock");
}

TEST_F(CustomLoaderEngineTest, FailedSceneTaskFailsTheLoaderAndLoadsNothing) {
    CustomLoaderEngine engine = Engine(Outcome::ThrowsAfterDelay);
    auto loader = engine.LoadScene("Dock", engine::LoadSceneMode::Single);
    events_.Attach(*loader);
    Step(12);
    // Await takes the Fail branch and never reaches StartLoadRoutine, so the exception's text is
    // the single event and the active scene does not become Dock.
    EXPECT_EQ(events_.list, (std::vector<std::string>{"FAIL:bundle of Dock corrupt"}));
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Dock");
}

}  // namespace
}  // namespace VyrGame
