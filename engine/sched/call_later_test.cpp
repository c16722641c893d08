/*
 * Exercises delayed calls and CallByName against a real World stepped 0.1 seconds at a time. Each
 * test queues or sends calls by name to reflected components, advances frames where timing
 * matters, then checks the strings those components recorded and the captured log. A delayed call
 * goes from the component to the scheduler and comes back through the method table in a later
 * step, so results appear only after Step. CallByName and CallMethod run at once and need no
 * frame.
 */
#include "engine/sched/call_later.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/frame_loop.h"

namespace engine {
namespace {

// Records what reached it. TurnOn also stores the frame number, so a test can tell when a call ran
// as well as that it ran.
struct Switch : Component {
    std::vector<std::string> calls;
    int state = -1;
    void TurnOn() { calls.push_back("TurnOn@" + std::to_string(World::Get().clock().frameCount())); }
    void TurnOff() { calls.push_back("TurnOff"); }
    void Explode() { throw std::runtime_error("kaboom"); }
    void ChangeState(int s) { state = s; }
    void SetLabel(const std::string& s) { calls.push_back("label:" + s); }
};

struct Listener : Component {
    bool heard = false;
    void TurnOn() { heard = true; }
};

// Registers no methods here, so looking up a name on it fails even when another component of the
// same object has that method.
struct Mute : Component {};

}  // namespace
}  // namespace engine

ENGINE_REFLECT(engine::Switch, "Tests.Switch") {
    t.Base<engine::Component>();
    t.Method("TurnOn", &engine::Switch::TurnOn);
    t.Method("TurnOff", &engine::Switch::TurnOff);
    t.Method("Explode", &engine::Switch::Explode);
    t.Method("ChangeState", &engine::Switch::ChangeState);
    t.Method("SetLabel", &engine::Switch::SetLabel);
}
ENGINE_REFLECT(engine::Listener, "Tests.Listener") {
    t.Base<engine::Component>();
    t.Method("TurnOn", &engine::Listener::TurnOn);
}

namespace engine {
namespace {

// The log capture is declared before the world and is therefore destroyed after it, so it is still
// there while the world is torn down.
class CallLaterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.loop().SetStep(0.1);
        obj = world.CreateObject("Lamp");
        sw = obj->AddComponent<Switch>();
    }
    LogCapture log;
    World world;
    SceneObject* obj = nullptr;
    Switch* sw = nullptr;
};

// With 0.1 second steps a 0.3 second delay comes due in frame 3. The two further steps show that
// the call runs once and is no longer pending.
TEST_F(CallLaterTest, RunsAfterTheDelayInScaledTime) {
    sw->CallLater("TurnOn", 0.3f);
    EXPECT_TRUE(sw->IsCallPending("TurnOn"));
    EXPECT_TRUE(sw->IsCallPending());
    EXPECT_FALSE(sw->IsCallPending("TurnOff"));
    world.Step(5);
    EXPECT_EQ(sw->calls, (std::vector<std::string>{"TurnOn@3"}));
    EXPECT_FALSE(sw->IsCallPending());
}

// A zero delay still goes through the queue. A call made during updates is picked up by step 6 of
// the same frame, hence TurnOn@1.
TEST_F(CallLaterTest, DelayZeroRunsAtTheNextStep6) {
    struct Caller : Component {
        Switch* target = nullptr;
        bool once = false;
        void OnUpdate() override {
            if (once) return;
            once = true;
            target->CallLater("TurnOn", 0.0f);  // step 5 -> this frame's step 6
        }
    };
    auto* c = obj->AddComponent<Caller>();
    c->target = sw;
    world.Step(1);
    EXPECT_EQ(sw->calls, (std::vector<std::string>{"TurnOn@1"}));
    // Asked for outside a frame: the first frame's step 6.
    sw->CallLater("TurnOff", 0.0f);
    world.Step(1);
    EXPECT_EQ(sw->calls.back(), "TurnOff");
}

// Disabling or deactivating stops neither call. The last one would be due two frames later, but
// its component is destroyed first, so it must vanish without an error.
TEST_F(CallLaterTest, RunsWhileDisabledOrInactiveAndDiesWithTheComponent) {
    sw->CallLater("TurnOn", 0.1f);
    sw->SetEnabled(false);
    world.Step();
    EXPECT_EQ(sw->calls.size(), 1u);
    obj->SetActive(false);
    sw->CallLater("TurnOff", 0.1f);
    world.Step();
    EXPECT_EQ(sw->calls.size(), 2u);
    obj->SetActive(true);
    sw->CallLater("TurnOn", 0.2f);
    Ref<Switch> ref(sw);
    Destroy(sw);
    world.Step(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// Cancelling by name removes both TurnOn entries, not just the first, and leaves TurnOff queued.
// Cancelling without a name clears the rest, so the count stays at 1.
TEST_F(CallLaterTest, CancelByNameOrAll) {
    sw->CallLater("TurnOn", 0.1f);
    sw->CallLater("TurnOn", 0.2f);
    sw->CallLater("TurnOff", 0.2f);
    sw->CancelCallLater("TurnOn");
    EXPECT_FALSE(sw->IsCallPending("TurnOn"));
    EXPECT_TRUE(sw->IsCallPending("TurnOff"));
    world.Step(3);
    EXPECT_EQ(sw->calls, (std::vector<std::string>{"TurnOff"}));
    sw->CallLater("TurnOn", 0.1f);
    sw->CallLater("TurnOff", 0.1f);
    sw->CancelCallLater();
    world.Step(3);
    EXPECT_EQ(sw->calls.size(), 1u);
}

// Names are checked when the call is requested, so the errors appear without a step and nothing is
// queued.
TEST_F(CallLaterTest, UnknownNamesAndArgumentMethodsAreErrors) {
    sw->CallLater("NoSuchMethod", 0.1f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallLater: Switch has no method NoSuchMethod"));
    sw->CallLater("ChangeState", 0.1f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallLater: Switch.ChangeState takes an argument"));
    auto* mute = obj->AddComponent<Mute>();
    mute->CallLater("TurnOn", 0.1f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallLater: Mute has no method TurnOn"));
    EXPECT_FALSE(sw->IsCallPending());
}

// Both calls fall due in the same step 6, with the throwing one queued first. The exception must
// not end the pass.
TEST_F(CallLaterTest, AThrowingCallIsLoggedAndOthersStillRun) {
    sw->CallLater("Explode", 0.1f);
    sw->CallLater("TurnOn", 0.1f);
    world.Step();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Switch.Explode: kaboom"));
    EXPECT_EQ(sw->calls, (std::vector<std::string>{"TurnOn@1"}));
}

// The object holds a Switch, a Listener and a disabled Switch. TurnOn therefore counts 3
// receivers, while ChangeState and SetLabel count 2 because Listener registers neither.
TEST_F(CallLaterTest, CallByNameReachesEveryReceiverInComponentOrder) {
    auto* listener = obj->AddComponent<Listener>();
    auto* second = obj->AddComponent<Switch>();
    second->SetEnabled(false);  // disabled components are called too
    EXPECT_EQ(CallByName(*obj, "TurnOn"), 3);
    EXPECT_TRUE(listener->heard);
    EXPECT_EQ(sw->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
    EXPECT_EQ(CallByName(*obj, "ChangeState", MethodArg(7)), 2);
    EXPECT_EQ(sw->state, 7);
    EXPECT_EQ(CallByName(*obj, "SetLabel", MethodArg(std::string("hi")), false), 2);
    EXPECT_EQ(sw->calls.back(), "label:hi");
    // No receiver: an error only when one is required.
    EXPECT_EQ(CallByName(*obj, "Missing", {}, false), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(CallByName(*obj, "Missing"), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallByName: no receiver for Missing on Lamp"));
    // A wrong argument kind is an error for that receiver.
    EXPECT_EQ(CallByName(*obj, "ChangeState", MethodArg(true)), 0);
    // Both Switches reject the bool, so the count above is 0 although the name was found.
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallByName: Switch.ChangeState takes int, not bool"));
    // CallMethod addresses one component and reports the outcome as a value; a throwing method
    // yields Threw instead of passing the exception on.
    EXPECT_EQ(CallMethod(*sw, "TurnOff"), CallResult::Ok);
    EXPECT_EQ(CallMethod(*sw, "Nope"), CallResult::NotFound);
    EXPECT_EQ(CallMethod(*sw, "Explode"), CallResult::Threw);
}

}  // namespace
}  // namespace engine
