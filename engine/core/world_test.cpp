/*
 * Tests the world's observable behaviour by recording hook calls as text. Recorder components
 * append to one shared journal, the tests drive the world through CreateObject, batches, Step,
 * Destroy and scene calls, and Take returns the entries since the previous Take, so an expected
 * journal checks both which hooks ran and their order. The component classes near the top differ
 * in which update hooks they override, and the registrations below them make some of them
 * reachable by name. LookupTest reuses the fixture with a fixed hierarchy for the find and
 * component queries.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Every hook appends "<object name>.<Hook>" to this journal.
std::vector<std::string> g_journal;

// Journals its hooks and lets a test make OnCreate throw. The two started flags begin as true so
// that a hook that never ran cannot pass for one that saw isStarted() as false.
class Recorder : public Component {
  public:
    bool throwInCreate = false;
    bool startedInCreate = true;
    bool startedInFirstEnable = true;
    int enables = 0;

  protected:
    void Note(const char* hook) { g_journal.push_back(name() + "." + hook); }
    void OnCreate() override {
        Note("OnCreate");
        startedInCreate = isStarted();
        // The journal entry is written before the throw, so a failing OnCreate still appears in
        // the expected order.
        if (throwInCreate) throw std::runtime_error("boom");
    }
    void OnEnabled() override {
        Note("OnEnabled");
        // The post-increment makes only the first enable store isStarted(); later enables, which
        // may follow the first-frame hook, leave the stored value alone.
        if (enables++ == 0) startedInFirstEnable = isStarted();
    }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnDestroyed() override { Note("OnDestroyed"); }
};

// Overrides nothing itself, so it shows that inherited hooks count and serves as the derived type
// in lookups by base type.
class OtherRecorder : public Recorder {};

class Single : public Component {};

// Classes with some of the update hooks, reached in different ways.
class NoHooks : public Component {};
// This class, LateOnly and PrivateFixed override their hook with public, protected and private
// access, since hook detection must not depend on the access level of the override.
class PublicUpdate : public Component {
  public:
    void OnUpdate() override { g_journal.push_back(name() + ".OnUpdate"); }
};
class LateOnly : public Component {
  protected:
    void OnLateUpdate() override { g_journal.push_back(name() + ".OnLateUpdate"); }
};
// Inherits its only hook from LateOnly, so detection has to look past the class's own members.
class FromLateOnly : public LateOnly {};
class PrivateFixed : public Component {
    void OnFixedUpdate() override { g_journal.push_back(name() + ".OnFixedUpdate"); }
};

// These checks run at compile time: a class whose hook set is computed wrongly stops the build
// instead of silently missing its update pass.
static_assert(ComponentHooks::Of<NoHooks>() == 0);
static_assert(ComponentHooks::Of<PublicUpdate>() == ComponentHooks::kUpdate);
static_assert(ComponentHooks::Of<LateOnly>() == ComponentHooks::kLateUpdate);
static_assert(ComponentHooks::Of<FromLateOnly>() == ComponentHooks::kLateUpdate);
static_assert(ComponentHooks::Of<PrivateFixed>() == ComponentHooks::kFixedUpdate);
static_assert(ComponentHooks::Of<Recorder>() == ComponentHooks::kAll);
static_assert(ComponentHooks::Of<OtherRecorder>() == ComponentHooks::kAll);

}  // namespace
}  // namespace engine

// Registered directly under Component, because LateOnly has no registration of its own. The name
// lets a test add the component through AddComponent with a string.
ENGINE_REFLECT(engine::FromLateOnly, "Tests.FromLateOnly") {
    t.Base<engine::Component>();
}
ENGINE_REFLECT(engine::NoHooks, "Tests.NoHooks") {
    t.Base<engine::Component>();
}

ENGINE_REFLECT(engine::Recorder, "Tests.Recorder") {
    t.Base<engine::Component>();
}
// Naming Recorder as the base is what lets a lookup by the name Recorder also match this type. The
// extra Sub part tests full names with more than one prefix.
ENGINE_REFLECT(engine::OtherRecorder, "Tests.Sub.OtherRecorder") {
    t.Base<engine::Recorder>();
}
ENGINE_REFLECT(engine::Single, "Tests.Single") {
    t.Base<engine::Component>();
    // Marks the type so that a second add to the same object is refused, whether it is made by
    // template or by name.
    t.SinglePerObject();
}

namespace engine {
namespace {

class WorldTest : public ::testing::Test {
  protected:
    // The journal is a global that outlives each test's world, so entries left by an earlier test
    // must be dropped here.
    void SetUp() override { g_journal.clear(); }
    // Returns the entries gathered so far and empties the journal. Tests also call it just to
    // discard setup noise before the part they check.
    std::vector<std::string> Take() {
        auto j = g_journal;
        g_journal.clear();
        return j;
    }
    // Declared before the world, so it is constructed first and destroyed last, and messages
    // logged while the world is built or torn down still fall within its lifetime.
    LogCapture log;
    World world;
};

using Journal = std::vector<std::string>;

TEST_F(WorldTest, AddComponentOnActiveObjectRunsCreateAndEnableBeforeReturning) {
    SceneObject* a = world.CreateObject("A");
    auto* r = a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Journal{"A.OnCreate", "A.OnEnabled"}));
    // Both flags are false because a component counts as started only from its first-frame hook
    // on, which needs a Step.
    EXPECT_FALSE(r->startedInCreate);
    EXPECT_FALSE(r->startedInFirstEnable);
    world.Step();
    // First frame: the first-frame hook, then fixed steps (none yet at
    // 1/60 s), update, late update.
    EXPECT_EQ(Take(), (Journal{"A.OnFirstFrame", "A.OnUpdate", "A.OnLateUpdate"}));
    EXPECT_TRUE(r->isStarted());
    world.Step();
    // At 1/60 s per frame, two frames make about 0.033 s, which passes the first 0.02 s fixed
    // step. So the second frame has one fixed update, placed before the frame update.
    EXPECT_EQ(Take(), (Journal{"A.OnFixedUpdate", "A.OnUpdate", "A.OnLateUpdate"}));
}

// B gets a component, then A, then B again, so the expected order B, A, B can come only from
// component creation order and not from grouping by object or from object names.
TEST_F(WorldTest, UpdatesRunInComponentCreationOrderAcrossObjects) {
    SceneObject* b = world.CreateObject("B");
    SceneObject* a = world.CreateObject("A");
    b->AddComponent<Recorder>();
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // The first frame is spent here so that first-frame hooks do not mix with the frame under
    // test.
    world.Step();
    Take();
    // The marker proves that the AfterUpdate stage comes after the last component update, not
    // between two of them.
    world.loop().AddHook(FrameStage::AfterUpdate, "marker", [] { g_journal.push_back("after-updates"); });
    world.Step();
    auto j = Take();
    std::vector<std::string> updates;
    for (auto& s : j)
        if (s.find("OnUpdate") != std::string::npos || s == "after-updates") updates.push_back(s);
    EXPECT_EQ(updates, (Journal{"B.OnUpdate", "A.OnUpdate", "B.OnUpdate", "after-updates"}));
}

// The update passes visit only components whose class has the hook, made
// directly or by registered name, in creation order; one removed during a
// pass is skipped, one added during a pass waits for the next frame.
TEST_F(WorldTest, UpdatePassesKeepCreationOrderOverComponentsWithTheHook) {
    // Changes the component set from inside the update pass. Each pointer is cleared after use, so
    // the removal and the addition happen once and later frames run undisturbed.
    class Remover : public Component {
      public:
        SceneObject* victim = nullptr;
        SceneObject* host = nullptr;
        void OnUpdate() override {
            if (victim != nullptr) DestroyNow(victim);
            victim = nullptr;
            // The new component goes to the end of the creation order while the pass is still
            // running, which is the case where a pass might wrongly pick it up in the same frame.
            if (host != nullptr) host->AddComponent<PublicUpdate>();
            host = nullptr;
        }
    };
    world.loop().SetStep(0.02);  // one fixed step per frame
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    SceneObject* c = world.CreateObject("C");
    auto* remover = a->AddComponent<Remover>();
    a->AddComponent("Tests.FromLateOnly");
    b->AddComponent("Tests.NoHooks");
    b->AddComponent<PublicUpdate>();
    c->AddComponent<PrivateFixed>();
    c->AddComponent<Recorder>();
    a->AddComponent<PublicUpdate>();
    world.Step();
    Take();
    world.Step();
    // The two fixed entries are one step seen by C's two components, PrivateFixed and Recorder,
    // not two steps. The remover writes nothing, and NoHooks on B must leave no trace.
    EXPECT_EQ(Take(), (Journal{"C.OnFixedUpdate", "C.OnFixedUpdate", "B.OnUpdate", "C.OnUpdate", "A.OnUpdate",
                               "A.OnLateUpdate", "C.OnLateUpdate"}));

    remover->victim = c;  // C's update comes after the remover's
    remover->host = b;
    world.Step();
    // C's fixed updates still appear because the fixed step comes before the update pass. The
    // disable and destroy entries come from within the remover's own update, and C's later update
    // and late update are gone.
    EXPECT_EQ(Take(), (Journal{"C.OnFixedUpdate", "C.OnFixedUpdate", "C.OnDisabled", "C.OnDestroyed", "B.OnUpdate",
                               "A.OnUpdate", "A.OnLateUpdate"}));
    world.Step();
    // The component added in the previous frame now runs, and runs last, since it was created
    // after A's.
    EXPECT_EQ(Take(), (Journal{"B.OnUpdate", "A.OnUpdate", "B.OnUpdate", "A.OnLateUpdate"}));
}

// Components are added child first, then root, so that creation order and hierarchy order differ
// and the test can tell which one each phase follows.
TEST_F(WorldTest, BatchAwakensEveryComponentBeforeAnyStartsAndWalksPreOrder) {
    world.BeginBatch();
    SceneObject* root = world.CreateObject("Root");
    SceneObject* child = world.CreateObject("Child", &root->transform());
    SceneObject* hidden = world.CreateObject("Hidden", &root->transform());
    child->AddComponent<Recorder>();
    root->AddComponent<Recorder>();
    root->AddComponent<Recorder>();
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_TRUE(Take().empty()) << "nothing wakes while the batch is open";
    world.EndBatch();
    // Each component gets OnCreate and OnEnabled as a pair before the next one wakes. Hidden is
    // inactive when the batch closes, so it is passed over.
    EXPECT_EQ(Take(), (Journal{"Root.OnCreate", "Root.OnEnabled", "Root.OnCreate", "Root.OnEnabled",
                               "Child.OnCreate", "Child.OnEnabled"}));
    world.Step();
    // First-frame hooks follow component creation order.
    auto j = Take();
    // Guards the iterator arithmetic below: building a journal from the first three entries needs
    // at least three to exist.
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(Journal(j.begin(), j.begin() + 3),
              (Journal{"Child.OnFirstFrame", "Root.OnFirstFrame", "Root.OnFirstFrame"}));
    // The inactive object wakes at its first activation.
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Hidden.OnCreate", "Hidden.OnEnabled"}));
}

// OnCreate depends on the object being active, OnEnabled also on the component's own switch. The
// first-frame hook then waits for the first enable, even though a frame has already passed since
// OnCreate.
TEST_F(WorldTest, ComponentDisabledInBatchIsAwokenButNotEnabled) {
    world.BeginBatch();
    SceneObject* a = world.CreateObject("A");
    auto* r = a->AddComponent<Recorder>();
    // Works before any hook has run only because the batch is open; outside it, AddComponent would
    // already have called OnEnabled.
    r->SetEnabled(false);
    world.EndBatch();
    EXPECT_EQ(Take(), (Journal{"A.OnCreate"}));
    world.Step();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"A.OnEnabled"}));
    world.Step();
    EXPECT_EQ(Take().front(), "A.OnFirstFrame");
}

TEST_F(WorldTest, SetActiveCascadesInPreOrderAndRunsDisableAtOnce) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B", &a->transform());
    SceneObject* c = world.CreateObject("C", &b->transform());
    SceneObject* d = world.CreateObject("D", &a->transform());
    for (SceneObject* o : {a, b, c, d}) o->AddComponent<Recorder>();
    Take();
    a->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"A.OnDisabled", "B.OnDisabled", "C.OnDisabled", "D.OnDisabled"}));
    EXPECT_FALSE(c->activeInHierarchy());
    // The object's own switch is separate from the effective state: C stays switched on although
    // an ancestor is off, which is why it can come back without being set again.
    EXPECT_TRUE(c->activeSelf());
    // A child switched off while its parent is off gets nothing more.
    b->SetActive(false);
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    // B was switched off on its own in the meantime, so reactivating A skips B and with it C, and
    // only A and D are enabled.
    EXPECT_EQ(Take(), (Journal{"A.OnEnabled", "D.OnEnabled"}));
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(WorldTest, InactiveAtCreationWakesAtFirstActivationOnce) {
    SceneObject* a = world.CreateObject("A");
    a->SetActive(false);
    // Adding to an inactive object creates the component without waking it, so the pointer is
    // usable but isAwoken() stays false.
    auto* r = a->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->isAwoken());
    a->SetActive(true);
    a->SetActive(false);
    a->SetActive(true);
    // OnCreate appears once although the object is activated twice; the second activation yields
    // only OnEnabled.
    EXPECT_EQ(Take(), (Journal{"A.OnCreate", "A.OnEnabled", "A.OnDisabled", "A.OnEnabled"}));
}

// Frames passed while disabled must not use up the first-frame hook. It comes in the first frame
// after enabling, ahead of that frame's fixed update.
TEST_F(WorldTest, FirstFrameWaitsUntilTheComponentIsEnabledAndActive) {
    SceneObject* a = world.CreateObject("A");
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    Take();
    world.Step(2);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    world.Step();
    // This is the world's third frame: 3/60 s is 0.05 s, past the second 0.02 s boundary at 0.04,
    // so one fixed update falls into it.
    EXPECT_EQ(Take(),
              (Journal{"A.OnEnabled", "A.OnFirstFrame", "A.OnFixedUpdate", "A.OnUpdate", "A.OnLateUpdate"}));
}

TEST_F(WorldTest, ThrowingHookIsLoggedAndTheNextComponentRuns) {
    SceneObject* a = world.CreateObject("A");
    // The batch delays OnCreate until EndBatch, which gives the test time to set throwInCreate.
    // Without it the hook would have run inside AddComponent.
    world.BeginBatch();
    auto* bad = a->AddComponent<Recorder>();
    bad->throwInCreate = true;
    a->AddComponent<Recorder>();
    world.EndBatch();
    // A throw in OnCreate does not cancel that component's own OnEnabled, nor the hooks of the
    // component after it.
    EXPECT_EQ(Take(), (Journal{"A.OnCreate", "A.OnEnabled", "A.OnCreate", "A.OnEnabled"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Recorder.OnCreate: boom"));
}

TEST_F(WorldTest, SinglePerObjectTypeRefusesASecondAdd) {
    SceneObject* a = world.CreateObject("A");
    EXPECT_NE(a->AddComponent<Single>(), nullptr);
    // A refused add returns null and logs an error, so callers must check the result before using
    // it.
    EXPECT_EQ(a->AddComponent<Single>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to add Single"));
    EXPECT_EQ(a->AddComponent("Tests.Single"), nullptr);
    // Every object already has its transform, so even the first explicit add counts as a second
    // one.
    EXPECT_EQ(a->AddComponent<Transform>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to add Transform"));
    // Several of an ordinary type are fine.
    EXPECT_NE(a->AddComponent<Recorder>(), nullptr);
    EXPECT_NE(a->AddComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, DestroyIsDeferredToEndOfFrameAndTheObjectStaysUsable) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* child = world.CreateObject("Child", &a->transform());
    a->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Ref<SceneObject> ra(a);
    Ref<SceneObject> rc(child);
    world.Step();
    Take();
    bool sawDuringFrame = false;
    // The lambda captures locals of this test by reference and stays registered in the loop, so
    // the world must not be stepped after the test body ends. The check on the reference keeps it
    // from using a removed object.
    world.loop().AddHook(FrameStage::AfterUpdate, "check", [&] {
        if (ra) {
            sawDuringFrame = ra.destroyRequested() && ra->name() == "A";
        }
    });
    Destroy(ra);
    EXPECT_TRUE(ra.destroyRequested());
    EXPECT_TRUE(static_cast<bool>(ra));
    // Only the object passed to Destroy carries the mark. The child goes with it at removal but
    // does not report a request of its own.
    EXPECT_FALSE(rc.destroyRequested());
    world.Step();
    EXPECT_TRUE(sawDuringFrame);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(ra == nullptr);
    // A dead reference answers false here instead of throwing, unlike access through the arrow
    // operator.
    EXPECT_FALSE(ra.destroyRequested());
    auto j = Take();
    // Children first: every disable hook, then every destroy hook.
    Journal tail(j.end() - 4, j.end());
    EXPECT_EQ(tail, (Journal{"Child.OnDisabled", "A.OnDisabled", "Child.OnDestroyed", "A.OnDestroyed"}));
    EXPECT_EQ(world.Find("A"), nullptr);
}

// With 0.1 s frames the scaled time reaches 0.1, 0.2 and 0.3 s after the call, so the object must
// survive two steps and be gone after the third.
TEST_F(WorldTest, DelayedDestroyTakesEffectInTheFirstFrameReachingTheDelay) {
    world.loop().SetStep(0.1);
    SceneObject* a = world.CreateObject("A");
    Ref<SceneObject> ra(a);
    Destroy(ra, 0.3f);
    world.Step(2);
    EXPECT_TRUE(ra);
    world.Step();
    EXPECT_FALSE(ra) << "0.3 s after the call, at the third frame of 0.1 s";
}

// The delay counts scaled time. Five frames at scale zero add nothing, and one 0.1 s frame at
// scale one is then enough for the 0.1 s delay.
TEST_F(WorldTest, DelayedDestroyWaitsWhileTimeScaleIsZero) {
    world.loop().SetStep(0.1);
    Ref<SceneObject> ra(world.CreateObject("A"));
    world.clock().SetTimeScale(0.0);
    Destroy(ra, 0.1f);
    world.Step(5);
    EXPECT_TRUE(ra);
    world.clock().SetTimeScale(1.0);
    world.Step();
    EXPECT_FALSE(ra);
}

TEST_F(WorldTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* a = world.CreateObject("A");
    auto* r = a->AddComponent<Recorder>();
    Ref<Recorder> rr(r);
    Take();
    Destroy(rr);
    world.Step();
    EXPECT_FALSE(rr);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("A"), a);
    auto j = Take();
    // The marked component still runs its whole frame, first-frame hook included, and is removed
    // only after the late update.
    EXPECT_EQ(j,
              (Journal{"A.OnFirstFrame", "A.OnUpdate", "A.OnLateUpdate", "A.OnDisabled", "A.OnDestroyed"}));
}

// The destroy hook pairs with OnCreate: the object was inactive when the component was added, so
// neither hook may appear.
TEST_F(WorldTest, ComponentThatNeverAwokeGetsNoDestroyHook) {
    SceneObject* a = world.CreateObject("A");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    DestroyNow(a);
    EXPECT_TRUE(Take().empty());
}

// An object cannot exist without its transform, so the request is refused with exactly one logged
// error and the object is still found after the frame.
TEST_F(WorldTest, DestroyTransformIsRefused) {
    SceneObject* a = world.CreateObject("A");
    Destroy(&a->transform());
    world.Step();
    EXPECT_EQ(world.Find("A"), a);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(WorldTest, InstanceIdsAreNeverReusedAndRefsOfRemovedObjectsStayDead) {
    SceneObject* a = world.CreateObject("A");
    // The id is read before the removal because the raw pointer must not be used afterwards.
    int idA = a->instanceId();
    Ref<SceneObject> ra(a);
    DestroyNow(a);
    SceneObject* b = world.CreateObject("B");  // may reuse the handle slot
    // Ids keep growing even when the storage behind a handle is reused, which is what keeps an old
    // id or reference from resolving to a newer object.
    EXPECT_GT(b->instanceId(), idA);
    EXPECT_FALSE(ra);
    EXPECT_EQ(world.FindById(idA), nullptr);
    EXPECT_EQ(world.FindById(b->instanceId()), b);
    EXPECT_THROW(ra->name(), MissingObjectError);
}

// Converting a reference to a base type and back keeps its identity, while a cast to an unrelated
// type gives an empty reference.
TEST_F(WorldTest, RefConvertsAndComparesByIdentity) {
    SceneObject* a = world.CreateObject("A");
    auto* r = a->AddComponent<OtherRecorder>();
    Ref<OtherRecorder> derived(r);
    Ref<Component> base = derived;
    Ref<Recorder> again = base.As<Recorder>();
    EXPECT_TRUE(again);
    EXPECT_TRUE(again == derived);
    EXPECT_FALSE(base.As<Single>());
    Ref<Component> none;
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(none == base);
    // References that compare equal must also hash equally across conversions, or they could not
    // serve as keys in hashed containers.
    EXPECT_EQ(std::hash<Ref<Component>>{}(base), std::hash<Ref<Component>>{}(Ref<Component>(again)));
    EXPECT_EQ(a->LogName(), "A (SceneObject)");
    EXPECT_EQ(r->LogName(), "A (OtherRecorder)");
}

TEST_F(WorldTest, HooksCanDestroyAndCreateDuringUpdates) {
    struct Spawner : Component {
        void OnUpdate() override {
            if (!spawned) {
                spawned = true;
                SceneObject* o = SceneObject::Create("Spawned");
                o->AddComponent<Recorder>();
                // The component removes itself while its own update is on the stack. This works
                // because removed objects are freed only once no callback is running; the flag is
                // set beforehand, so nothing touches members after this call.
                DestroyNow(this);
            }
        }
        bool spawned = false;
    };
    SceneObject* a = world.CreateObject("A");
    a->AddComponent<Spawner>();
    world.Step();
    // The spawned component wakes at once but gets neither update nor late update in this frame,
    // since its first-frame hook has not run yet.
    EXPECT_EQ(Take(), (Journal{"Spawned.OnCreate", "Spawned.OnEnabled"}));
    world.Step();
    EXPECT_EQ(Take().front(), "Spawned.OnFirstFrame");
    EXPECT_EQ(a->GetComponent<Spawner>(), nullptr);
}

// --- lookups ---

class LookupTest : public WorldTest {
  public:
    void SetUp() override {
        // The base setup must run first to clear the journal before the hierarchy below adds its
        // own entries.
        WorldTest::SetUp();
        //  Root            (Recorder)
        //    Panel         (OtherRecorder, Recorder)
        //      Button
        //    Off (inactive)
        //      Deep        (OtherRecorder)
        //  Second
        //    Button
        root = world.CreateObject("Root");
        panel = world.CreateObject("Panel", &root->transform());
        button = world.CreateObject("Button", &panel->transform());
        off = world.CreateObject("Off", &root->transform());
        deep = world.CreateObject("Deep", &off->transform());
        second = world.CreateObject("Second");
        secondButton = world.CreateObject("Button", &second->transform());
        root->AddComponent<Recorder>();
        panel->AddComponent<OtherRecorder>();
        panel->AddComponent<Recorder>();
        deep->AddComponent<OtherRecorder>();
        // Switched off after Deep got its component, so that component has already been awoken and
        // is merely disabled. Lookups then deal with an inactive object, not with one that never
        // woke.
        off->SetActive(false);
        Take();
    }
    // Raw pointers into the hierarchy. Destroying an object also ends those of its descendants, so
    // a test must not follow them after that.
    SceneObject *root, *panel, *button, *off, *deep, *second, *secondButton;
};

// A path without a leading slash may start at any depth, as Panel/Button does; a leading slash
// ties the first name to a root.
TEST_F(LookupTest, FindByNameAndPath) {
    struct Case {
        const char* query;
        SceneObject* LookupTest::*expected;
    };
    const Case cases[] = {
        {"Button", &LookupTest::button},  // first in pre-order over roots in order
        {"Second/Button", &LookupTest::secondButton},
        {"/Root/Panel/Button", &LookupTest::button},
        {"Panel/Button", &LookupTest::button},
        {"Root", &LookupTest::root},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneObject::Find(c.query), this->*c.expected) << c.query;
    // The misses are an object under an inactive parent, an inactive object, a rooted path whose
    // first name is no root, a path that skips a level, an empty query, an empty path segment and
    // an unknown name.
    for (const char* miss : {"Deep", "Off", "/Panel/Button", "Root/Button", "", "Root//Panel", "Nope"})
        EXPECT_EQ(SceneObject::Find(miss), nullptr) << miss;
}

TEST_F(LookupTest, FindSearchesKeptObjectsAfterLoadedScenes) {
    SceneObject* kept = world.CreateObject("Button");
    world.KeepAcrossLoads(*kept);
    EXPECT_EQ(SceneObject::Find("Button"), button);
    // This also removes Panel and the first Button, so the next match in root order is the one
    // under Second. After that is destroyed too, only the kept object is left.
    DestroyNow(root);
    EXPECT_EQ(SceneObject::Find("Button"), secondButton);
    DestroyNow(second);
    EXPECT_EQ(SceneObject::Find("Button"), kept);
    EXPECT_TRUE(kept->keptAcrossLoads());
}

TEST_F(LookupTest, TransformFindIncludesInactive) {
    EXPECT_EQ(root->transform().Find("Off/Deep"), &deep->transform());
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform());
    // The path is relative and taken level by level, so a grandchild is not found by its bare
    // name. SceneObject::Find, in contrast, searches all depths.
    EXPECT_EQ(root->transform().Find("Button"), nullptr);
    EXPECT_EQ(root->transform().Find(""), nullptr);
}

TEST_F(LookupTest, ComponentLookups) {
    // Derived types match; first in order.
    EXPECT_EQ(panel->GetComponent<Recorder>(), panel->GetComponent<OtherRecorder>());
    EXPECT_EQ(panel->GetComponents<Recorder>().size(), 2u);
    // Self first, then pre-order; inactive skipped unless asked.
    EXPECT_EQ(root->GetComponentInChildren<OtherRecorder>(), panel->GetComponent<OtherRecorder>());
    EXPECT_EQ(root->GetComponentsInChildren<OtherRecorder>().size(), 1u);
    auto all = root->GetComponentsInChildren<OtherRecorder>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], deep->GetComponent<OtherRecorder>());
    // Off has no matching component of its own, and Deep below it is inactive in the hierarchy, so
    // nothing is found until inactive objects are asked for.
    EXPECT_EQ(off->GetComponentInChildren<OtherRecorder>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<OtherRecorder>(true), deep->GetComponent<OtherRecorder>());
    // Self, then ancestors.
    EXPECT_EQ(button->GetComponentInParent<Recorder>(), panel->GetComponent<Recorder>());
    EXPECT_EQ(secondButton->GetComponentInParent<Recorder>(), nullptr);
    // By registered name, full or simple; derived registered types match.
    EXPECT_EQ(panel->GetComponent("Recorder"), panel->GetComponent<Recorder>());
    EXPECT_EQ(panel->GetComponent("Tests.Sub.OtherRecorder"), panel->GetComponent<OtherRecorder>());
    // Matching goes from derived to base only: Root has a plain Recorder, which does not satisfy a
    // query for the derived type.
    EXPECT_EQ(root->GetComponent("OtherRecorder"), nullptr);
    EXPECT_EQ(root->GetComponent("Unknown"), nullptr);
    EXPECT_EQ(panel->GetComponents("Recorder").size(), 2u);
}

// Adding by name wakes the component before returning, just like the template form. An unknown
// name yields null and an error that contains the name.
TEST_F(LookupTest, AddComponentByName) {
    Component* c = button->AddComponent("Tests.Recorder");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Take(), (Journal{"Button.OnCreate", "Button.OnEnabled"}));
    EXPECT_EQ(button->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AddComponent: unknown type NoSuchType"));
}

// --- scenes ---

TEST_F(WorldTest, UnloadSceneRemovesItsObjectsWithHooksAndKeepsKeptOnes) {
    SceneId s = world.CreateScene("Level");
    world.SetActiveScene(s);
    SceneObject* a = world.CreateObject("A");
    a->AddComponent<Recorder>();
    // Has no recorder, so it adds nothing to the journal and the unload's entries come from A
    // alone.
    SceneObject* keeper = world.CreateObject("Keeper");
    SceneObject* keeperChild = world.CreateObject("KeeperChild", &keeper->transform());
    world.KeepAcrossLoads(*keeperChild);  // marks the root
    // Marking the child moves its root, and the whole tree changes scene with it. The path lookup
    // after the unload confirms that the two are still connected.
    EXPECT_EQ(keeper->scene(), world.keptScene());
    Take();
    world.UnloadScene(s);
    EXPECT_EQ(Take(), (Journal{"A.OnDisabled", "A.OnDestroyed"}));
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("Keeper/KeeperChild"), keeperChild);
    // A refused unload is reported as a logged error, not as an exception.
    world.UnloadScene(world.keptScene());
    EXPECT_TRUE(log.Has(LogLevel::Error, "UnloadScene: the kept scene cannot be unloaded"));
}

// The fixture still destroys this world afterwards; its destructor repeats the teardown only when
// Shutdown has not been called.
TEST_F(WorldTest, ShutdownWithHooksRemovesEverything) {
    SceneObject* a = world.CreateObject("A");
    a->AddComponent<Recorder>();
    Take();
    world.Shutdown(true);
    EXPECT_EQ(Take(), (Journal{"A.OnDisabled", "A.OnDestroyed"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace engine
