/*
 * Checks that callback lists pick the right receivers and arguments, carry on after faults, and
 * keep their calls through JSON and template copies. The methods of a small test component append
 * lines to g_calls, and the tests compare that log with the expected lines, which checks both what
 * ran and in what order. Two component types are registered through ENGINE_REFLECT, since calls
 * find methods by registered name and copies carry registered fields.
 */
#include "engine/reflect/callback_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// Shared by all tests in the file, so the fixture clears it in SetUp; otherwise lines from one
// test would show up in the next.
std::vector<std::string> g_calls;

class CallTarget : public Component {
  public:
    void Ping() { g_calls.push_back(name() + ".Ping"); }
    void Take(float v) { g_calls.push_back(name() + ".Take " + std::to_string(v)); }
    void Say(std::string s) { g_calls.push_back(name() + ".Say " + s); }
    void Fail() { throw std::runtime_error("broken"); }
    // Two forms under one name.
    void Play() { g_calls.push_back(name() + ".Play"); }
    void Play(bool loop) { g_calls.push_back(name() + ".Play " + (loop ? "loop" : "once")); }
};

class CallHolder : public Component {
  public:
    CallbackList<float> onValue;
};

}  // namespace
}  // namespace engine

ENGINE_REFLECT(engine::CallTarget, "Test.CallTarget") {
    t.Method("Ping", &engine::CallTarget::Ping);
    t.Method("Take", &engine::CallTarget::Take);
    t.Method("Say", &engine::CallTarget::Say);
    t.Method("Fail", &engine::CallTarget::Fail);
    // The casts pick an overload, since the address of Play alone is ambiguous.
    t.Method("Play", static_cast<void (engine::CallTarget::*)()>(&engine::CallTarget::Play));
    t.Method("Play", static_cast<void (engine::CallTarget::*)(bool)>(&engine::CallTarget::Play));
}
ENGINE_REFLECT(engine::CallHolder, "Test.CallHolder") { t.Field("onValue", &engine::CallHolder::onValue); }

namespace engine {
namespace {

class CallbackListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        // The World member is constructed before SetUp runs, so it exists when these objects are
        // made.
        a = SceneObject::Create("A")->AddComponent<CallTarget>();
        b = SceneObject::Create("B")->AddComponent<CallTarget>();
    }
    World world;
    CallTarget* a = nullptr;
    CallTarget* b = nullptr;
};

TEST_F(CallbackListTest, PersistentCallsRunInOrderThenListeners) {
    CallbackList<float> list;
    // Added first but expected last: listeners run after the persistent calls, whatever order they
    // were added in.
    list.AddListener(Delegate<float>([](float v) { g_calls.push_back("listener " + std::to_string(v)); }));
    list.AddPersistentCall({Ref<Object>(b), "", "Take", {}});           // the list's value
    list.AddPersistentCall({Ref<Object>(a), "", "Take", MethodArg{2}});  // int given to a float method
    list.AddPersistentCall({Ref<Object>(a), "", "Ping", {}});            // takes nothing
    list.AddPersistentCall({Ref<Object>(&a->sceneObject()), "Test.CallTarget", "Say", MethodArg{std::string("hi")}});
    EXPECT_EQ(list.persistentCount(), 4);
    EXPECT_EQ(list.listenerCount(), 1);
    list.Invoke(0.5f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Take 0.500000", "A.Take 2.000000", "A.Ping", "A.Say hi",
                                                 "listener 0.500000"}));
}

TEST_F(CallbackListTest, AMethodNameWithTwoFormsTakesTheFormOfTheCallsArgument) {
    CallbackList<> list;
    list.AddPersistentCall({Ref<Object>(a), "", "Play", {}});
    list.AddPersistentCall({Ref<Object>(a), "", "Play", MethodArg{true}});
    // The target is a scene object here, so the search through its components has to pass the bool
    // on to the right form too.
    list.AddPersistentCall({Ref<Object>(&b->sceneObject()), "", "Play", MethodArg{false}});
    list.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Play", "A.Play loop", "B.Play once"}));
    g_calls.clear();
    EXPECT_EQ(CallMethod(*a, "Play", MethodArg{true}), CallResult::Ok);
    EXPECT_EQ(CallMethod(*a, "Play"), CallResult::Ok);
    // Text fits neither form and neither form runs, so g_calls gains no line from it.
    EXPECT_EQ(CallMethod(*a, "Play", MethodArg{std::string("x")}), CallResult::WrongArgument);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Play loop", "A.Play"}));
}

TEST_F(CallbackListTest, FaultsAreLoggedAndTheRestRuns) {
    LogCapture log;
    CallbackList<> list;
    // The Ref is made while b still exists. After DestroyNow the raw pointer must not be used, but
    // the Ref reads as empty.
    Ref<Object> gone(b);
    DestroyNow(b);
    list.AddPersistentCall({gone, "", "Ping", {}});                     // target destroyed: skipped
    list.AddPersistentCall({Ref<Object>(a), "", "Nope", {}});           // unknown method
    list.AddPersistentCall({Ref<Object>(a), "", "Fail", {}});           // throws
    list.AddPersistentCall({Ref<Object>(a), "Test.Missing", "Ping", {}});
    list.AddPersistentCall({Ref<Object>(a), "", "Ping", {}});
    list.AddListener(Delegate<>([] { throw std::runtime_error("listener broke"); }));
    list.AddListener(Delegate<>([] { g_calls.push_back("second listener"); }));
    list.Invoke();
    // Of five calls and two listeners, two leave a line: the last call and the last listener, each
    // placed after the ones that fail.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Ping", "second listener"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallbackList: no method Nope on A (CallTarget)"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallTarget.Fail: broken"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallbackList: A has no component Test.Missing"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CallbackList listener: listener broke"));
}

TEST_F(CallbackListTest, SceneObjectTargetsTakeSetActiveAndTheirComponentsMethods) {
    CallbackList<bool> list;
    list.AddPersistentCall({Ref<Object>(&b->sceneObject()), "", "SetActive", {}});
    // The scene object has no Ping itself, so its component answers, and the list's false is
    // dropped because Ping takes no argument.
    list.AddPersistentCall({Ref<Object>(&a->sceneObject()), "", "Ping", {}});
    list.Invoke(false);
    EXPECT_FALSE(b->sceneObject().activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Ping"}));
}

TEST_F(CallbackListTest, JsonFormRoundTrips) {
    CallbackList<float> list;
    list.AddPersistentCall({Ref<Object>(a), "Test.CallTarget", "Say", MethodArg{std::string("x")}});
    list.AddPersistentCall({Ref<Object>(b), "", "Take", {}});
    // With an empty context, references are written as instance ids. Reading them back without a
    // resolver looks those ids up in the current World, so a and b have to be alive.
    const Json j = FieldCodec<CallbackList<float>>::Write(list, {});
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["method"], "Say");
    EXPECT_EQ(j[0]["component"], "Test.CallTarget");
    // The missing member is what lets Take receive the 1.0 passed to Invoke below.
    EXPECT_FALSE(j[1].contains("arg"));

    CallbackList<float> back;
    JsonReadContext ctx;
    ASSERT_TRUE(FieldCodec<CallbackList<float>>::Read(back, j, ctx));
    back.Invoke(1.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Say x", "B.Take 1.000000"}));

    JsonReadContext bad;
    // The entry has no method, so reading it stops there with a single error.
    EXPECT_FALSE(FieldCodec<CallbackList<float>>::Read(back, Json::parse(R"([{"target": null}])"), bad));
    EXPECT_EQ(bad.errors.size(), 1u);
}

TEST_F(CallbackListTest, TemplateCopiesRemapTargetsAndDropListeners) {
    SceneObject* original = SceneObject::Create("Widget");
    CallHolder* holder = original->AddComponent<CallHolder>();
    original->AddComponent<CallTarget>();
    // Points inside the object being copied, so the copy has to end up pointing to its own
    // component.
    holder->onValue.AddPersistentCall({Ref<Object>(original->GetComponent<CallTarget>()), "", "Take", {}});
    holder->onValue.AddPersistentCall({Ref<Object>(a), "", "Ping", {}});  // outside: kept
    holder->onValue.AddListener(Delegate<float>([](float) { g_calls.push_back("code listener"); }));

    SceneObject* copy = Instantiate(original);
    // Renamed so that a line in g_calls shows which of the two objects was called.
    copy->SetName("Copy");
    CallHolder* copied = copy->GetComponent<CallHolder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->onValue.listenerCount(), 0);
    EXPECT_TRUE(copied->onValue.persistentCalls()[0].target == Ref<Object>(copy->GetComponent<CallTarget>()));
    copied->onValue.Invoke(3.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Copy.Take 3.000000", "A.Ping"}));
}

}  // namespace
}  // namespace engine
