/*
 * Checks the order of the component hooks and the moment isStarted changes, using a component that
 * logs each hook together with that flag. The cases cover a normal life from creation to
 * destruction, a component added to an inactive object, and a module's initialisation. Frames pass
 * only when Step is called, so each comparison shows which hooks ran at once and which waited for
 * a frame.
 */
#include "framework/core/base_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using testing::FrameworkTest;

// Writes each hook, with "+" when isStarted is set and "-" when not, to a
// list that outlives the component.
class Recorder : public BaseObject {
  public:
    // Points at the component's own list at first, because the creation hooks run inside
    // AddComponent, before a test can supply another.
    std::vector<std::string>* calls = nullptr;
    std::vector<std::string> own;

    Recorder() : calls(&own) {}
    bool Started() const { return isStarted; }

  protected:
    // The suffix is read at the time of the call: ReadyStart gives "ReadyStart-" and Start, right
    // after the flag is set, gives "Start+".
    void Note(const char* hook) { calls->push_back(std::string(hook) + (isStarted ? "+" : "-")); }
    void OnReadyAwake() override { Note("ReadyAwake"); }
    void OnAwake() override { Note("Awake"); }
    void OnEnabled() override {
        BaseObject::OnEnabled();
        Note("Enable");
    }
    void OnReadyStart() override { Note("ReadyStart"); }
    void OnStart() override { Note("Start"); }
    void OnDisabled() override {
        BaseObject::OnDisabled();
        Note("Disable");
    }
    void OnDestroyed() override {
        BaseObject::OnDestroyed();
        Note("Destroy");
    }
};

class BaseObjectTest : public FrameworkTest {};

TEST_F(BaseObjectTest, HooksRunInOrderAndIsStartedIsSetJustBeforeStart) {
    engine::SceneObject* object = world().CreateObject("Obj");
    auto* recorder = object->AddComponent<Recorder>();
    std::vector<std::string> calls;
    // Copies the entries made so far, then redirects the recorder, so that the destroy entries can
    // still be read once the component is gone.
    calls = recorder->own;
    recorder->calls = &calls;
    EXPECT_EQ(calls, (std::vector<std::string>{"ReadyAwake-", "Awake-", "Enable-"}));
    EXPECT_FALSE(recorder->Started());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"ReadyAwake-", "Awake-", "Enable-", "ReadyStart-", "Start+"}));
    calls.clear();

    // Enabling again runs only the enable hook, now with isStarted set.
    object->SetActive(false);
    object->SetActive(true);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Disable+", "Enable+"}));
    calls.clear();

    engine::Ref<Recorder> ref(recorder);
    engine::Destroy(object);
    EXPECT_FALSE(recorder->IsDestroyed());  // usable until the end of the frame
    EXPECT_TRUE(calls.empty());
    Step();
    // Destruction disables the component first, and isStarted stays set through both hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"Disable+", "Destroy+"}));
    // The reference turns empty once the component is destroyed.
    EXPECT_FALSE(ref);
}

TEST_F(BaseObjectTest, ComponentOfAnInactiveObjectWakesAtFirstActivation) {
    engine::SceneObject* object = world().CreateObject("Obj");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    Step();
    // A frame has passed without any hook, not even the creation ones.
    EXPECT_TRUE(recorder->own.empty());
    object->SetActive(true);
    Step();
    EXPECT_EQ(recorder->own,
              (std::vector<std::string>{"ReadyAwake-", "Awake-", "Enable-", "ReadyStart-", "Start+"}));
}

class Module : public VyrModule {
  public:
    std::vector<std::string> calls;

  protected:
    void OnStart() override {
        // Noted before the base call, which runs OnInitHandle, so "Start" comes ahead of "Init".
        calls.push_back("Start");
        VyrModule::OnStart();
    }
    void OnInitHandle() override { calls.push_back("Init"); }
};

TEST_F(BaseObjectTest, ModuleInitialisesOnItsFirstFrameAndOnDemand) {
    auto* module = world().CreateObject("Module")->AddComponent<Module>();
    EXPECT_TRUE(module->calls.empty());
    Step();
    EXPECT_EQ(module->calls, (std::vector<std::string>{"Start", "Init"}));
    // Runs the hook directly: a second "Init" appears without a frame and without another "Start".
    module->Init();
    EXPECT_EQ(module->calls, (std::vector<std::string>{"Start", "Init", "Init"}));
}

}  // namespace
}  // namespace VyrGame
