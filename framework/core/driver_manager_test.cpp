/*
 * Checks the driver's lifetime, its three delegate lists and its routines by stepping a test world
 * frame by frame. The list tests run one body over a table of cases, so frame, late and fixed
 * updates are held to the same rules. One driver serves all the cases of a test, so each case
 * empties its list before the next begins.
 */
#include "framework/core/driver_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/sched/wait.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using testing::FrameworkTest;

class DriverManagerTest : public FrameworkTest {};

// Counts by name over the root objects, so a second driver object would be noticed even if
// Instance kept returning the first.
int CountDriverObjects(engine::World& world) {
    int count = 0;
    for (engine::SceneObject* root : world.AllRootObjects()) {
        if (root->name() == "_DriverManager_") ++count;
    }
    return count;
}

TEST_F(DriverManagerTest, FirstReadMakesOneKeptDriverObject) {
    EXPECT_EQ(CountDriverObjects(world()), 0);
    DriverManager* driver = DriverManager::Instance();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(DriverManager::Instance(), driver);
    // The other way to reach the driver must give the same object, not make a second one.
    EXPECT_EQ(Visitor::Driver(), driver);
    Step(3);
    EXPECT_EQ(DriverManager::Instance(), driver);
    EXPECT_EQ(CountDriverObjects(world()), 1);
    EXPECT_EQ(driver->sceneObject().name(), "_DriverManager_");
    EXPECT_TRUE(driver->sceneObject().keptAcrossLoads());
}

// Covers both refusals: outside play mode nothing is created although a world exists, and after
// destruction the mark keeps a new driver from being made.
TEST_F(DriverManagerTest, NoDriverOutsidePlayModeOrAfterDestruction) {
    engine::Application::SetInPlayMode(false);
    EXPECT_EQ(DriverManager::Instance(), nullptr);
    EXPECT_EQ(CountDriverObjects(world()), 0);
    engine::Application::SetInPlayMode(true);

    DriverManager* driver = DriverManager::Instance();
    ASSERT_NE(driver, nullptr);
    engine::Destroy(&driver->sceneObject());
    // The step lets the requested destruction take place before Instance is read again.
    Step();
    EXPECT_EQ(DriverManager::Instance(), nullptr);
    // Read twice to show that a refused call changes nothing for the next one.
    EXPECT_EQ(DriverManager::Instance(), nullptr);
    EXPECT_EQ(CountDriverObjects(world()), 0);
}

// The three lists behave alike; each case names how to add to and remove
// from one of them. The fixture runs one fixed step per frame.
struct ListCase {
    // Added to each failed check, since the loop would otherwise not tell which list broke.
    const char* name;
    void (*add)(DriverManager&, DriverManager::Handle);
    void (*remove)(DriverManager&, const DriverManager::Handle&);
};
// The lambdas capture nothing, so they convert to the plain function pointers of ListCase.
const ListCase kLists[] = {
    {"frame", [](DriverManager& d, DriverManager::Handle h) { d.AddFrameUpdate(std::move(h)); },
     [](DriverManager& d, const DriverManager::Handle& h) { d.RemoveFrameUpdate(h); }},
    {"late", [](DriverManager& d, DriverManager::Handle h) { d.AddLateUpdate(std::move(h)); },
     [](DriverManager& d, const DriverManager::Handle& h) { d.RemoveLateUpdate(h); }},
    {"fixed", [](DriverManager& d, DriverManager::Handle h) { d.AddFixedUpdate(std::move(h)); },
     [](DriverManager& d, const DriverManager::Handle& h) { d.RemoveFixedUpdate(h); }},
};

// Fetches the driver once in SetUp, after the clock is set, for tests that walk through kLists.
class DriverListTest : public FrameworkTest {
  protected:
    // Removes `removed` from and adds `added` to the list (from inside a run).
    void Edit(const ListCase& list, const DriverManager::Handle& removed,
              const DriverManager::Handle& added) {
        list.remove(*driver, removed);
        list.add(*driver, added);
    }

    void SetUp() override {
        FrameworkTest::SetUp();
        // One fixed step per frame, so every list runs once a frame.
        world().clock().SetStep(0.02);
        world().clock().SetFixedDeltaTime(0.02);
        driver = DriverManager::Instance();
        ASSERT_NE(driver, nullptr);
    }
    DriverManager* driver = nullptr;
};

// The same handle is added twice. The first frame calls it twice (2), one remove leaves a single
// call (3 in total), and the second remove leaves none (still 3).
TEST_F(DriverListTest, DuplicatesRunPerEntryAndOneRemoveLeavesOne) {
    for (const ListCase& list : kLists) {
        int calls = 0;
        DriverManager::Handle h(engine::DelegateToken::New(), [&] { ++calls; });
        list.add(*driver, h);
        list.add(*driver, h);
        Step();
        EXPECT_EQ(calls, 2) << list.name;
        list.remove(*driver, h);
        Step();
        EXPECT_EQ(calls, 3) << list.name;
        list.remove(*driver, h);
        Step();
        EXPECT_EQ(calls, 3) << list.name;
    }
}

// The list starts as self, after. In the first frame self swaps itself for later, giving after,
// later, yet that frame still runs the old pair; the second frame runs the new one.
TEST_F(DriverListTest, ChangesDuringARunTakeEffectNextFrame) {
    for (const ListCase& list : kLists) {
        std::vector<std::string> calls;
        DriverManager::Handle later(engine::DelegateToken::New(), [&] { calls.push_back("later"); });
        // Declared with an empty body first, because the real body captures self by reference and
        // needs it to exist. Edit reads self when it runs, so it removes the handle assigned
        // below.
        DriverManager::Handle self(engine::DelegateToken::New(), [] {});
        self = DriverManager::Handle(engine::DelegateToken::New(), [&] {
            calls.push_back("self");
            Edit(list, self, later);
        });
        DriverManager::Handle after(engine::DelegateToken::New(), [&] { calls.push_back("after"); });
        list.add(*driver, self);
        list.add(*driver, after);
        Step();
        // The removed delegate finished its frame and the one after it ran;
        // the added one waited for the next frame.
        EXPECT_EQ(calls, (std::vector<std::string>{"self", "after"})) << list.name;
        calls.clear();
        Step();
        EXPECT_EQ(calls, (std::vector<std::string>{"after", "later"})) << list.name;
        // self has already removed itself. The other two must go as well, since they refer to this
        // pass's local variables and the driver outlives the pass.
        list.remove(*driver, after);
        list.remove(*driver, later);
    }
}

// The thrower sits in the middle: the delegate before it runs, the one after it is skipped, and
// one error is logged. With fail turned off, the next frame runs all three, so the throw removed
// nothing.
TEST_F(DriverListTest, AThrowingDelegateIsLoggedAndEndsThatFramesRun) {
    for (const ListCase& list : kLists) {
        engine::LogCapture log;
        std::vector<std::string> calls;
        bool fail = true;
        DriverManager::Handle first(engine::DelegateToken::New(), [&] { calls.push_back("first"); });
        DriverManager::Handle thrower(engine::DelegateToken::New(), [&] {
            calls.push_back("thrower");
            if (fail) throw std::runtime_error("boom");
        });
        DriverManager::Handle last(engine::DelegateToken::New(), [&] { calls.push_back("last"); });
        list.add(*driver, first);
        list.add(*driver, thrower);
        list.add(*driver, last);
        Step();
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower"})) << list.name;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << list.name;
        EXPECT_TRUE(log.Contains("boom")) << list.name;
        calls.clear();
        fail = false;
        Step();
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "last"})) << list.name;
        // These delegates capture locals of this pass, so none may stay on the driver when it
        // ends.
        list.remove(*driver, first);
        list.remove(*driver, thrower);
        list.remove(*driver, last);
    }
}

// Records its late update into a shared list.
class LateRecorder : public engine::Component {
  public:
    std::vector<std::string>* calls = nullptr;

  protected:
    void OnLateUpdate() override { calls->push_back("component"); }
};

TEST_F(DriverListTest, LateListFollowsEveryComponentsLateUpdate) {
    std::vector<std::string> calls;
    driver->AddLateUpdate(
        DriverManager::Handle(engine::DelegateToken::New(), [&] { calls.push_back("driver"); }));
    // Created after the driver, so its late update comes later in creation order.
    auto* recorder = world().CreateObject("Recorder")->AddComponent<LateRecorder>();
    // Must be set before the next step, because the recorder's late update uses the pointer
    // without a null test.
    recorder->calls = &calls;
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"component", "driver"}));
}

// Counts once per frame and never finishes by itself, so only a stop can end it.
engine::Routine CountFrames(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

// An empty routine and an empty handle are tried first and must do no harm. The counter is then 1
// after the start and 3 after two frames, and it stays 3 once the routine is stopped.
TEST_F(DriverManagerTest, RoutinesRunOnTheDriverUntilStopped) {
    DriverManager* driver = DriverManager::Instance();
    EXPECT_FALSE(driver->StartOneRoutine(engine::Routine()));
    EXPECT_NO_THROW(driver->StopOneRoutine(engine::RoutineHandle()));

    int steps = 0;
    engine::RoutineHandle handle = driver->StartOneRoutine(CountFrames(&steps));
    ASSERT_TRUE(handle);
    EXPECT_EQ(steps, 1);  // the first step runs at once
    Step(2);
    EXPECT_EQ(steps, 3);
    driver->StopOneRoutine(handle);
    Step(2);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(handle.running());
}

}  // namespace
}  // namespace VyrGame
