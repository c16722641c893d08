/*
 * Runs real frames on a World and checks what happened, and in which order, mostly through a
 * shared list of step labels. Components and hooks append to that list as the loop reaches them,
 * so comparing it with an expected list tests the whole sequence. Application state and the list
 * are global, so the fixture resets them around each test.
 */
#include "engine/time/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

// Shared by every test here; SetUp empties it. The number before each label is the step in the
// frame order that should produce it.
std::vector<std::string> g_steps;

struct Stepper : Component {
    void OnFirstFrame() override { g_steps.push_back("2:first-frame"); }
    void OnFixedUpdate() override { g_steps.push_back("3:fixed"); }
    void OnUpdate() override { g_steps.push_back("5:update"); }
    void OnLateUpdate() override { g_steps.push_back("7:late"); }
    void OnDestroyed() override { g_steps.push_back("8:destroyed"); }
    void OnAppPause(bool p) override { g_steps.push_back(std::string("1:pause ") + (p ? "on" : "off")); }
    void OnAppFocus(bool f) override { g_steps.push_back(std::string("1:focus ") + (f ? "on" : "off")); }
    void OnAppQuit() override { g_steps.push_back("1:quit"); }
};

// The log capture is declared before the world, so it is built first and destroyed last and spans
// the world's whole life.
class FrameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_steps.clear();
        Application::ResetForTests();
        // Matches the default fixed step of 0.02 s, so each frame has exactly one fixed step due
        // and the expected lists stay short.
        world.loop().SetStep(0.02);  // one fixed step per frame
    }
    void TearDown() override { Application::ResetForTests(); }
    void Hook(FrameStage stage, const std::string& name) {
        // Captures the name by value because the hook runs long after the caller's string may be
        // gone.
        world.loop().AddHook(stage, name, [name] { g_steps.push_back(name); });
    }
    LogCapture log;
    World world;
};

TEST_F(FrameLoopTest, OneFrameRunsEveryStepInOrder) {
    Hook(FrameStage::Input, "1:input-hook");
    Hook(FrameStage::SceneActivation, "1b:scene");
    Hook(FrameStage::FixedStep, "3:physics");
    Hook(FrameStage::UiEvents, "4:ui");
    Hook(FrameStage::AfterUpdate, "5:after-update");
    Hook(FrameStage::AsyncPoll, "6:async");
    Hook(FrameStage::Tween, "6:tween");
    Hook(FrameStage::AfterLateUpdate, "7:after-late");
    Hook(FrameStage::Layout, "7b:layout");
    Hook(FrameStage::EndOfFrame, "8:end");
    SceneObject* o = world.CreateObject("O");
    auto* s = o->AddComponent<Stepper>();
    // The lambda captures nothing, which matters because the closure is a temporary, gone before
    // the routine resumes. The first wait ends in step 6 and the second in step 8 of the same
    // frame.
    s->StartRoutine([]() -> Routine {
        co_await NextFrame();
        g_steps.push_back("6:routine");
        co_await EndOfFrame();
        g_steps.push_back("8:end-of-frame-wait");
    }());
    // Requested before the frame, yet the object still gets all its updates, since destruction
    // waits for step 8. Its end-of-frame wait also resumes ahead of "8:destroyed".
    Destroy(o);
    Application::SimulatePause(true);
    world.Step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{
                           "1:input-hook", "1:pause on", "1b:scene", "2:first-frame", "3:fixed", "3:physics",
                           "4:ui", "5:update", "5:after-update", "6:async", "6:routine", "6:tween", "7:late",
                           "7:after-late", "7b:layout", "8:end-of-frame-wait", "8:destroyed", "8:end"}));
}

TEST_F(FrameLoopTest, AppNoticesReachAwokenComponentsOfActiveObjectsInCreationOrder) {
    SceneObject* a = world.CreateObject("A");
    a->AddComponent<Stepper>();
    SceneObject* off = world.CreateObject("Off");
    off->AddComponent<Stepper>();
    off->SetActive(false);
    // Uses up the first-frame call, so the next frame's list holds only notices and regular
    // updates.
    world.Step();
    g_steps.clear();
    Application::SimulateFocus(false);
    Application::SimulatePause(true);
    world.Step();
    // Notices arrive in the order they were raised. Had the inactive object received them too, a
    // second focus entry would stand at index 1.
    EXPECT_EQ(g_steps[0], "1:focus off");
    EXPECT_EQ(g_steps[1], "1:pause on");
    EXPECT_EQ(g_steps[2], "3:fixed");
}

TEST_F(FrameLoopTest, QuitIsHonouredAfterTheFrame) {
    world.CreateObject("O")->AddComponent<Stepper>();
    int after = 0;
    world.loop().AddHook(FrameStage::EndOfFrame, "count", [&] { ++after; });
    world.loop().AddHook(FrameStage::AfterUpdate, "quit", [&] {
        // Asked for in the middle of frame 3, so the EndOfFrame hook still counts that frame and
        // Step(10) returns 3.
        if (world.clock().frameCount() == 3) Application::Quit();
    });
    EXPECT_EQ(world.loop().Step(10), 3);
    EXPECT_EQ(after, 3) << "the frame that asked still completes";
    EXPECT_TRUE(world.loop().quitRequested());
    // Clears the earlier request, leaving the simulated quit as the only notice. With no Input
    // hook in the way, its label must come first.
    Application::ResetForTests();
    Application::SimulateQuit();
    g_steps.clear();
    world.loop().RunFrame();
    EXPECT_EQ(g_steps.front(), "1:quit");
}

TEST_F(FrameLoopTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    world.loop().AddHook(FrameStage::UiEvents, "ui dispatcher",
                         [] { throw std::runtime_error("bad event"); });
    Hook(FrameStage::Tween, "6:tween");
    world.Step();
    EXPECT_TRUE(log.Has(LogLevel::Error, "ui dispatcher: bad event"));
    // There are no components, so the Tween label alone shows that stages after the throwing one
    // still ran.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"6:tween"}));
}

TEST_F(FrameLoopTest, HooksCanBeRemovedEvenFromInsideAHook) {
    FrameLoop::HookId second = 0;
    world.loop().AddHook(FrameStage::Layout, "first", [&] {
        g_steps.push_back("first");
        // second is captured by reference and gets its id before the first frame. Both ids are
        // already collected when this runs, so the removed hook must be skipped at lookup; in the
        // next frame the removal finds nothing and does no harm.
        world.loop().RemoveHook(second);
    });
    second = world.loop().AddHook(FrameStage::Layout, "second", [] { g_steps.push_back("second"); });
    world.Step(2);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"first", "first"}));
}

TEST_F(FrameLoopTest, RunnerHelpers) {
    world.loop().SetStep(0.1);
    // 0.5 s at 0.1 s makes 5 frames, and 0.25 s rounds up to 3, for 8 in total. RunUntil then
    // needs 4 more to reach 12, and the last call uses up its limit of 4, ending at 16.
    EXPECT_EQ(world.loop().StepSeconds(0.5), 5);
    EXPECT_EQ(world.loop().StepSeconds(0.25), 3);
    EXPECT_TRUE(world.loop().RunUntil([&] { return world.clock().frameCount() >= 12; }, 100));
    EXPECT_EQ(world.clock().frameCount(), 12);
    EXPECT_FALSE(world.loop().RunUntil([] { return false; }, 4));
    EXPECT_EQ(world.clock().frameCount(), 16);
}

TEST_F(FrameLoopTest, InjectedInputAppliesAtTheNextStep1) {
    struct Poller : Component {
        std::vector<std::string> seen;
        void OnUpdate() override {
            std::string s = std::to_string(Time::frameCount()) + ":";
            if (Input::GetMouseButtonDown(0)) s += "down ";
            if (Input::GetMouseButton(0)) s += "held ";
            if (Input::GetMouseButtonUp(0)) s += "up ";
            if (Input::backKeyDown()) s += "back ";
            seen.push_back(s);
        }
    };
    auto* p = world.CreateObject("P")->AddComponent<Poller>();
    world.Step();
    // A tap covers two frames: down and held in frame 2, up in frame 3. Frame 4 shows that neither
    // state lingers, and the back key likewise lasts for frame 5 alone.
    InputInjector::Tap({100, 50});
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "nothing before the next frame";
    world.Step(3);
    InputInjector::Back();
    world.Step(2);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"1:", "2:down held ", "3:up ", "4:", "5:back ", "6:"}));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
}

}  // namespace
}  // namespace engine
