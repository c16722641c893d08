/*
 * Checks the launcher base through a probe subclass that writes its hooks and the centre's events
 * to one journal, in the order they arrive. The tests create the launcher, simulate application
 * notices, step frames and compare the whole journal, so a missing, extra or misplaced entry
 * fails. A last test covers LevelObject and its placeholder.
 */
#include "framework/core/base_frame_work.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "framework/core/event_name.h"
#include "framework/core/game_center.h"
#include "framework/core/level_object.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using Strings = std::vector<std::string>;

Strings g_journal;

// A launcher that builds the application centre (or not) in OnInitialized
// and notes both hooks and every notice event of the centre.
class ProbeLauncher : public BaseFrameWork {
  public:
    // Static because the launcher runs OnInitialized inside AddComponent, before a test could set
    // a member on it.
    static inline bool makeCenter = true;

  protected:
    void OnInitialized() override {
        g_journal.push_back(std::string("OnInitialized ready=") + (Visitor::IsReady ? "1" : "0"));
        if (!makeCenter) return;
        Visitor::GameCenter = GameCenter::Create();
        for (std::string_view event : {EventName::APPLICATION_PAUSE, EventName::APPLICATION_RESUME,
                                       EventName::APPLICATION_FOCUS, EventName::APPLICATION_LOST_FOCUS,
                                       EventName::APPLICATION_Quit}) {
            // Each handler captures its own copy of the name and so does not depend on the loop's
            // variables.
            std::string name(event);
            Visitor::GameCenter->AddListener(event, EventHandle<>([name] { g_journal.push_back(name); }));
        }
    }
    void OnLaunch() override { g_journal.push_back("OnLaunch"); }
};

class BaseFrameWorkTest : public testing::FrameworkTest {
  protected:
    // The journal and the flag are shared by all tests here, so each test starts by resetting
    // them.
    void SetUp() override {
        FrameworkTest::SetUp();
        g_journal.clear();
        ProbeLauncher::makeCenter = true;
    }
    void TearDown() override {
        // The fixture is torn down first, so entries written during the teardown are cleared too.
        FrameworkTest::TearDown();
        g_journal.clear();
    }
    engine::LogCapture log_;  // the settings asset is missing here
};

TEST_F(BaseFrameWorkTest, CreationMarksTheLocatorReadyAndKeepsTheLauncherThenLaunchesBeforeTheFirstFrame) {
    ASSERT_FALSE(Visitor::IsReady);
    engine::SceneObject* object = engine::SceneObject::Create("Launcher");
    object->AddComponent<ProbeLauncher>();
    // No frame has been stepped yet, so OnInitialized must have run within AddComponent.
    EXPECT_EQ(g_journal, Strings{"OnInitialized ready=1"});
    EXPECT_TRUE(object->keptAcrossLoads());
    EXPECT_TRUE(Visitor::IsReady);
    // Three frames are stepped, yet one OnLaunch is expected: it belongs to the first frame alone.
    Step(3);
    EXPECT_EQ(g_journal, (Strings{"OnInitialized ready=1", "OnLaunch"}));
}

TEST_F(BaseFrameWorkTest, ApplicationNoticesReachTheCentreInTheirOrder) {
    engine::SceneObject::Create("Launcher")->AddComponent<ProbeLauncher>();
    Step();
    // Drops the two start-up entries, leaving just the notices in the comparison.
    g_journal.clear();
    engine::Application::SimulatePause(true);
    engine::Application::SimulateFocus(false);
    engine::Application::SimulateFocus(true);
    engine::Application::SimulatePause(false);
    engine::Application::SimulateQuit();
    Step();
    EXPECT_EQ(g_journal, (Strings{"APPLICATION_PAUSE", "APPLICATION_LOST_FOCUS", "APPLICATION_FOCUS",
                                  "APPLICATION_RESUME", "APPLICATION_Quit"}));
}

TEST_F(BaseFrameWorkTest, NoticesBeforeTheCentreExistsAreIgnored) {
    // The launcher still starts and launches, but Visitor::GameCenter is not set by it.
    ProbeLauncher::makeCenter = false;
    engine::SceneObject::Create("Launcher")->AddComponent<ProbeLauncher>();
    engine::Application::SimulatePause(true);
    engine::Application::SimulateFocus(false);
    engine::Application::SimulateQuit();
    Step(2);
    // The three simulated notices leave no entry, and the next check makes sure that they log no
    // error either.
    EXPECT_EQ(g_journal, (Strings{"OnInitialized ready=1", "OnLaunch"}));
    EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(BaseFrameWorkTest, ALevelObjectHidesItsPlaceholder) {
    engine::SceneObject* fake = engine::SceneObject::Create("Fake");
    engine::SceneObject* marker = engine::SceneObject::Create("Marker");
    // Keeping the object inactive delays the component's creation, which leaves time to set
    // fakeObj first.
    marker->SetActive(false);
    auto* level = marker->AddComponent<LevelObject>();
    level->fakeObj = engine::Ref<engine::SceneObject>(fake);
    EXPECT_TRUE(fake->activeSelf());
    marker->SetActive(true);  // created at its first activation
    EXPECT_FALSE(fake->activeSelf());

    // Without a placeholder nothing happens.
    engine::SceneObject::Create("Bare")->AddComponent<LevelObject>();
    Step();
    LevelObject::CleanWaitingSceneName();
    EXPECT_EQ(LevelObject::WaitingSceneName(), "");
}

}  // namespace
}  // namespace VyrGame
