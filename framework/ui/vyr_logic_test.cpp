/*
 * Checks the life of a logic object by recording its hooks and events in one journal and comparing
 * the order. The fixture makes each object through a LogicManager and attaches the listeners
 * before anything is bound, so the journal covers the whole binding. Tests clear the journal after
 * the setup they don't want to compare. Objects are destroyed at the end of a frame, so the
 * destruction test has to call Step() before the object is gone.
 */
#include "framework/ui/vyr_logic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "framework/core/event_name.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/logic_manager.h"

namespace VyrGame {
namespace {

// A logic object that writes its hooks and events into one journal.
class JournalLogic : public VyrLogic {
  public:
    std::vector<std::string> journal;
    // Makes OnInitialize call Destroy, which puts the destruction in the middle of SetAsset.
    bool destroyInInitialize = false;

    void Listen() {
        for (std::string_view name : {EventName::UI_LOAD_COMPLETE, EventName::UI_CREATE_COMPLETE,
                                      EventName::UI_ACTIVATE, EventName::UI_DEACTIVATE, EventName::UI_DESTROY}) {
            // The handler outlives this loop, so it captures its own string copy of the event
            // name.
            std::string text(name);
            AddListener(name, EventHandle<>([this, text] { journal.push_back(text); }));
        }
    }

  protected:
    void OnAssetComplete() override { journal.push_back("OnAssetComplete"); }
    void OnBindAsset(engine::SceneObject* asset) override { journal.push_back("OnBindAsset:" + asset->name()); }
    void OnCreationComplete() override { journal.push_back("OnCreationComplete"); }
    void OnInitialize() override {
        journal.push_back("OnInitialize");
        if (destroyInInitialize) Destroy();
    }
    void OnActiveDisplay() override { journal.push_back("OnActiveDisplay"); }
    void OnDeActiveDisplay() override { journal.push_back("OnDeActiveDisplay"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }
};

class VyrLogicTest : public testing::FrameworkTest {
  protected:
    std::shared_ptr<JournalLogic> Make() {
        auto logic = logic_.Instance<JournalLogic>();
        logic->Listen();
        return logic;
    }
    // The active flag is set before binding, since SetAsset reads it to decide whether to run the
    // activation step.
    engine::SceneObject* Object(const std::string& name, bool active = true) {
        engine::SceneObject* go = engine::SceneObject::Create(name);
        go->SetActive(active);
        return go;
    }

    LogicManager logic_;
};

TEST_F(VyrLogicTest, BindingRunsTheHooksThenActivatesThenReportsCreation) {
    auto logic = Make();
    logic->SetAsset(Object("Panel"));
    EXPECT_EQ(logic->journal,
              (std::vector<std::string>{"OnAssetComplete", "OnBindAsset:Panel", "OnCreationComplete", "OnInitialize",
                                        "OnActiveDisplay", "UI_ACTIVATE", "UI_CREATE_COMPLETE"}));
    EXPECT_TRUE(logic->IsCreateComplete());
    EXPECT_TRUE(logic->IsActive());
    EXPECT_EQ(logic->Asset()->name(), "Panel");
}

// Each case caches its requests, binds, and then compares events, flag and object. For "active,
// show then hide" the cache holds just false: binding activates the active object, then the cached
// false deactivates it, which gives three events. For "inactive, show then hide" the same false
// equals the current flag, so creation is the sole event.
TEST_F(VyrLogicTest, RequestsMadeBeforeBindingAreAppliedAtBindingLastOneWins) {
    struct Case {
        const char* name;
        bool objectActive;
        std::vector<bool> requests;
        bool activeAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"inactive, no request", false, {}, false, {"UI_CREATE_COMPLETE"}},
        {"inactive, show", false, {true}, true, {"UI_ACTIVATE", "UI_CREATE_COMPLETE"}},
        {"inactive, show then hide", false, {true, false}, false, {"UI_CREATE_COMPLETE"}},
        {"active, hide then show", true, {false, true}, true, {"UI_ACTIVATE", "UI_CREATE_COMPLETE"}},
        {"active, show then hide", true, {true, false}, false,
         {"UI_ACTIVATE", "UI_DEACTIVATE", "UI_CREATE_COMPLETE"}},
    };
    for (const Case& c : cases) {
        auto logic = Make();
        for (bool r : c.requests) logic->SetActive(r);
        // Requests before binding are only stored, so no hook or event may have run yet.
        EXPECT_TRUE(logic->journal.empty()) << c.name;
        engine::SceneObject* go = Object("Panel", c.objectActive);
        logic->SetAsset(go);
        std::vector<std::string> events;
        // Hooks are filtered out by the "UI_" prefix; their order is covered by the first test.
        for (const std::string& e : logic->journal)
            if (e.rfind("UI_", 0) == 0) events.push_back(e);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(logic->IsActive(), c.activeAfter) << c.name;
        EXPECT_EQ(go->activeSelf(), c.activeAfter) << c.name;
        // A request is taken out of the cache when applied, so it can't be replayed.
        EXPECT_FALSE(logic->HasCache(VyrLogic::kActiveKey)) << c.name;
    }
}

TEST_F(VyrLogicTest, ActivationFollowsOnlyItsOwnSteps) {
    auto logic = Make();
    engine::SceneObject* go = Object("Panel");
    logic->SetAsset(go);
    logic->journal.clear();

    logic->SetActive(true);  // already shown: nothing
    EXPECT_TRUE(logic->journal.empty());

    go->SetActive(false);  // hidden behind the logic object's back
    EXPECT_TRUE(logic->IsActive());
    // The flag still reads true, so SetActive returns before it touches the object, which stays
    // hidden.
    logic->SetActive(true);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(logic->journal.empty());

    // Hiding through the logic object brings the flag back to false, and that lets the next
    // SetActive(true) reach the scene object.
    logic->SetActive(false);
    EXPECT_EQ(logic->journal, (std::vector<std::string>{"OnDeActiveDisplay", "UI_DEACTIVATE"}));
    logic->SetActive(true);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(VyrLogicTest, ParentRequestBeforeBinding) {
    engine::SceneObject* holder = Object("Holder");
    holder->transform().SetLocalPosition(engine::Vector3(100.0f, 0.0f, 0.0f));

    // To the scene root, keeping the world position.
    auto toRoot = Make();
    engine::SceneObject* a = engine::SceneObject::Create("A", &holder->transform());
    a->transform().SetLocalPosition(engine::Vector3(5.0f, 0.0f, 0.0f));
    // A null parent is cached as a real request; without it the object would stay under the
    // holder.
    toRoot->SetParent(nullptr);
    toRoot->SetAsset(a);
    EXPECT_EQ(a->transform().parent(), nullptr);
    // The holder sits at 100 and the child at local 5, so the kept world position is 105.
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 105.0f);
    EXPECT_FALSE(toRoot->HasCache(VyrLogic::kParentKey));

    // Under the holder, keeping the local pose (the two-argument form).
    auto keepLocal = Make();
    engine::SceneObject* b = Object("B");
    b->transform().SetLocalPosition(engine::Vector3(5.0f, 0.0f, 0.0f));
    keepLocal->SetParent(nullptr);
    // Replaces the null parent cached just before and adds the flag that selects the two-argument
    // call at binding.
    keepLocal->SetParent(&holder->transform(), false);
    keepLocal->SetAsset(b);
    EXPECT_EQ(b->transform().parent(), &holder->transform());
    // With the world position not kept, local x stays 5 and the object moves to world x 105.
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 5.0f);
    EXPECT_FALSE(keepLocal->HasCache(VyrLogic::kWorldPositionStaysKey));

    // After binding it acts at once.
    keepLocal->SetParent(nullptr);
    EXPECT_EQ(b->transform().parent(), nullptr);
    // The one-argument form keeps world x 105, which becomes the local value at the root.
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 105.0f);
}

TEST_F(VyrLogicTest, BindingNothingOrWhenDestroyedBindsNothing) {
    engine::LogCapture capture;
    auto logic = Make();
    // Gives the cache an entry, so the test can show that a failed binding doesn't consume it.
    logic->SetActive(true);
    logic->SetAsset(nullptr);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "资源为空"));
    EXPECT_FALSE(logic->IsCreateComplete());
    EXPECT_TRUE(logic->journal.empty());
    EXPECT_TRUE(logic->HasCache(VyrLogic::kActiveKey));  // still waiting for an object

    logic->Destroy();
    // Drops the entries written by Destroy, so whatever appears later would come from SetAsset.
    logic->journal.clear();
    engine::SceneObject* go = Object("Late");
    logic->SetAsset(go);
    EXPECT_TRUE(logic->journal.empty());
    EXPECT_EQ(logic->Asset(), nullptr);
}

TEST_F(VyrLogicTest, DestroyRemovesTheObjectAtTheEndOfTheFrameAndRunsOnDestroyLast) {
    auto logic = Make();
    engine::SceneObject* go = Object("Panel");
    logic->SetAsset(go);
    // A separate reference to observe the object, because the logic object clears its own one
    // inside Destroy.
    engine::Ref<engine::SceneObject> ref(go);
    logic->journal.clear();

    logic->Destroy();
    // No deactivation appears although the object was shown: Destroy resets the flag directly
    // instead of running the step.
    EXPECT_EQ(logic->journal, (std::vector<std::string>{"UI_DESTROY", "OnDestroy"}));
    EXPECT_TRUE(logic->IsDistroyed());
    EXPECT_FALSE(logic->IsActive());
    EXPECT_FALSE(logic->IsCreateComplete());
    EXPECT_EQ(logic->Asset(), nullptr);
    EXPECT_EQ(logic->ListenerCount(EventName::UI_DESTROY), 0u);
    EXPECT_TRUE(ref.alive());  // deferred
    Step();
    EXPECT_FALSE(ref.alive());

    // Both calls return on the destroyed flag, so a second Destroy posts nothing and SetActive
    // doesn't even cache.
    logic->journal.clear();
    logic->Destroy();
    logic->SetActive(true);
    EXPECT_TRUE(logic->journal.empty());
}

TEST_F(VyrLogicTest, AHookThatDestroysSkipsTheCompletion) {
    auto logic = Make();
    logic->destroyInInitialize = true;
    logic->SetAsset(Object("Panel"));
    // SetAsset sees the destroyed flag after OnInitialize and returns before activation, so
    // nothing follows OnDestroy.
    EXPECT_EQ(logic->journal.back(), "OnDestroy");
    for (const std::string& e : logic->journal) EXPECT_NE(e, "UI_CREATE_COMPLETE");
}

TEST_F(VyrLogicTest, RequestCacheHandsOverOnceAndChecksTheType) {
    auto logic = Make();
    logic->PushCache("count", 3);
    logic->PushCache("count", 4);  // replaces
    int seen = 0;
    logic->AutoGetCache<int>("count", [&seen](const int& v) { seen = v; });
    EXPECT_EQ(seen, 4);
    EXPECT_FALSE(logic->HasCache("count"));
    // The first take erased the key, so this handler isn't called and seen keeps 4.
    logic->AutoGetCache<int>("count", [&seen](const int&) { seen = -1; });
    EXPECT_EQ(seen, 4);

    logic->PushCache("label", std::string("x"));
    // The stored string is read as an int. AutoGetCache erases the entry before it checks the
    // type, so the failed take uses the value up as well.
    EXPECT_THROW(logic->AutoGetCache<int>("label", [](const int&) {}), engine::ProgrammingError);
}

}  // namespace
}  // namespace VyrGame
