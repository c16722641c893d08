/*
 * Checks copying of live objects and of parsed templates: which references are remapped, in what
 * order hooks run, and what happens to inactive, missing or unregistered originals. The Wired
 * component writes each hook call to one shared event list, and the tests compare that list with
 * the exact expected order. The fixture builds a small tree with references pointing both inside
 * and outside it. Tests clear the list just before the step they measure, so setup events do not
 * mix in.
 */
#include "engine/core/instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/fields_loaded_hook.h"
#include "engine/res/scene_file.h"

namespace engine {
namespace {

// Shared by all tests in the process, which is why SetUp empties it before each one.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A plain struct held in a vector, so that remapping is also tested on references nested inside a
// list of structs.
struct Link {
    std::string key;
    Ref<Object> target;
};

// Records its hooks and what its references point at when it wakes.
class Wired : public Component, public FieldsLoadedHook {
public:
    std::string id;
    int value = 0;
    Ref<SceneObject> object;
    Ref<Wired> peer;
    Ref<Transform> place;
    std::vector<Link> links;

    void OnFieldsLoaded() override { Events().push_back("loaded " + id); }

protected:
    void OnCreate() override {
        // Records whether the peer was already there at creation. "none" for a copy would mean the
        // hook ran before the fields were copied.
        Events().push_back("create " + id + " peer " + (peer ? "set" : "none"));
        createdPeer = peer;
    }
    void OnEnabled() override { Events().push_back("enable " + id); }
    void OnFirstFrame() override { Events().push_back("first " + id); }

public:
    // Not in the field table below, so it is not copied; a copy's value can come only from its own
    // OnCreate.
    Ref<Wired> createdPeer;  // the peer as seen in OnCreate
};

// A class the registry does not know: it cannot be copied.
class Unregistered : public Component {};

ENGINE_REFLECT(Link, "Test.CopyLink") {
    t.Field("key", &Link::key);
    t.Field("target", &Link::target);
}

// These entries are what the copy and the template loader work from. A new member of Wired needs a
// line here before a test can expect it to be copied.
ENGINE_REFLECT(Wired, "Test.CopyWired") {
    t.Base<Component>();
    t.Field("id", &Wired::id);
    t.Field("value", &Wired::value);
    t.Field("object", &Wired::object);
    t.Field("peer", &Wired::peer);
    t.Field("place", &Wired::place);
    t.Field("links", &Wired::links);
}

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }

    // Root "Item" { Wired a } with child "Knob" { Wired b }; a and b point
    // at each other, at the knob, at the root and at an outside object.
    SceneObject* MakeItem() {
        outside_ = world_.CreateObject("Outside");
        item_ = world_.CreateObject("Item");
        item_->SetLayer(5);
        item_->SetTag("Main");
        item_->transform().SetLocalPosition({1, 2, 0});
        knob_ = world_.CreateObject("Knob", &item_->transform());
        knob_->transform().SetLocalPosition({0, 3, 0});
        a_ = item_->AddComponent<Wired>();
        b_ = knob_->AddComponent<Wired>();
        a_->id = "a";
        a_->value = 4;
        a_->object = knob_;
        a_->peer = b_;
        a_->place = &outside_->transform();
        // One target of each kind: the copied root object, a component deeper in the subtree, and
        // an object outside it. The first two must be remapped and the third kept.
        a_->links = {{"self", Ref<Object>(item_)}, {"knob", Ref<Object>(b_)}, {"out", Ref<Object>(outside_)}};
        b_->id = "b";
        b_->peer = a_;
        b_->object = outside_;
        b_->place = &item_->transform();
        // Disabled so that the copy of the enabled flag can be told apart from the default.
        b_->SetEnabled(false);
        // AddComponent above has already run hooks on the originals, while their ids were still
        // empty.
        Events().clear();
        return item_;
    }

    World world_;
    SceneObject* outside_ = nullptr;
    SceneObject* item_ = nullptr;
    SceneObject* knob_ = nullptr;
    Wired* a_ = nullptr;
    Wired* b_ = nullptr;
};

// The parent sits away from the origin so that keeping the local pose and keeping the world pose
// give different results.
TEST_F(InstantiateTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    MakeItem();
    SceneObject* parent = world_.CreateObject("Parent");
    parent->transform().SetLocalPosition({100, 0, 0});

    SceneObject* copy = Instantiate(item_, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item_);
    EXPECT_EQ(copy->name(), "Item");
    EXPECT_EQ(copy->ParentObject(), parent);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->tag(), "Main");
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 0));
    // Parent x 100 plus local x 1 gives 101; had the world pose been kept, this would still be 1.
    EXPECT_EQ(copy->transform().position(), Vector3(101, 2, 0));

    Transform* knob = copy->transform().Find("Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->localPosition(), Vector3(0, 3, 0));
    auto* a = copy->GetComponent<Wired>();
    auto* b = knob->sceneObject().GetComponent<Wired>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->id, "a");
    EXPECT_EQ(a->value, 4);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());

    // References to the knob object and to b now lead to their copies, while the outside transform
    // is the same one the original uses.
    EXPECT_EQ(a->object.get(), &knob->sceneObject());
    EXPECT_EQ(a->peer.get(), b);
    EXPECT_EQ(a->place.get(), &outside_->transform());
    ASSERT_EQ(a->links.size(), 3u);
    EXPECT_EQ(a->links[0].target.get(), copy);
    EXPECT_EQ(a->links[1].target.get(), b);
    EXPECT_EQ(a->links[2].target.get(), outside_);
    // b points back at a, so the two copies must form their own closed pair whichever of them was
    // created first.
    EXPECT_EQ(b->peer.get(), a);
    EXPECT_EQ(b->object.get(), outside_);
    EXPECT_EQ(b->place.get(), &copy->transform());

    // The original is untouched.
    EXPECT_EQ(a_->peer.get(), b_);
    EXPECT_EQ(a_->links[0].target.get(), item_);
}

TEST_F(InstantiateTest, HooksRunInsideAfterRemappingAndAllWakeBeforeAnyStarts) {
    MakeItem();
    // MakeItem leaves b disabled; it is turned on here so that both components go through every
    // hook.
    b_->SetEnabled(true);
    Events().clear();
    SceneObject* copy = Instantiate(item_);
    ASSERT_NE(copy, nullptr);
    auto* a = copy->GetComponent<Wired>();
    EXPECT_EQ(a->createdPeer.get(), a->peer.get());  // OnCreate already saw the copy's peer
    // Both loaded hooks come before the first create hook, and then each component is created and
    // enabled in turn, parent before child. No "first" entry appears, since that hook waits for
    // the next world step.
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded a", "loaded b", "create a peer set", "enable a",
                                                  "create b peer set", "enable b"}));
    Events().clear();
    world_.Step(1);
    // Originals and copies start in creation order: originals first.
    EXPECT_EQ(Events(), (std::vector<std::string>{"first a", "first b", "first a", "first b"}));
}

// The active flag is copied before the batch closes, so the copy is inactive when its hooks would
// run. Its fields are still filled, and the loaded hooks run without waiting for activation.
TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveUnawokenCopy) {
    MakeItem();
    item_->SetActive(false);
    Events().clear();
    SceneObject* copy = Instantiate(item_);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    auto* a = copy->GetComponent<Wired>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isAwoken());
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded a", "loaded b"}));
    Events().clear();
    copy->SetActive(true);
    EXPECT_TRUE(a->isAwoken());
    // There is no "enable b" because b was copied as disabled: activation creates it but does not
    // enable it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"create a peer set", "enable a", "create b peer set"}));
}

// Only the object's own active flag is copied. The knob is itself active and was held inactive by
// its parent, so as a root its copy becomes active.
TEST_F(InstantiateTest, ChildOfAnInactiveParentCopiesAsActive) {
    MakeItem();
    item_->SetActive(false);
    SceneObject* copy = Instantiate(knob_);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->ParentObject(), nullptr);
    // Its reference to the original root lies outside the copy: kept.
    EXPECT_EQ(copy->GetComponent<Wired>()->place.get(), &item_->transform());
}

// The subtree is listed before creation starts, so the new child is not picked up as part of the
// original.
TEST_F(InstantiateTest, CopyPlacedInsideItsOriginalIsMadeOnce) {
    MakeItem();
    SceneObject* copy = Instantiate(item_, &item_->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ParentObject(), item_);
    // The original now holds Knob and the copy, which makes 2; the copy holds only its own Knob,
    // which makes 1. Listing during creation could have put a copy inside the copy.
    EXPECT_EQ(item_->transform().childCount(), 2);
    EXPECT_EQ(copy->transform().childCount(), 1);
}

// Passing a Wired pointer picks the component template. It copies only the object that holds b, so
// the result has no parent although the original Knob sits under Item.
TEST_F(InstantiateTest, ComponentCopyReturnsTheMatchingComponent) {
    MakeItem();
    Wired* copyB = Instantiate(b_);
    ASSERT_NE(copyB, nullptr);
    EXPECT_NE(copyB, b_);
    EXPECT_EQ(copyB->id, "b");
    EXPECT_EQ(copyB->sceneObject().name(), "Knob");
    EXPECT_EQ(copyB->sceneObject().ParentObject(), nullptr);
}

TEST_F(InstantiateTest, MissingOriginalsAndUnregisteredComponentsAreLogged) {
    LogCapture capture;
    // The cast selects the SceneObject overload; a bare nullptr would fit several of them.
    EXPECT_EQ(Instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Instantiate: the original is missing"));
    SceneObject* gone = world_.CreateObject("Gone");
    Ref<SceneObject> ref(gone);
    // The Ref outlives its object and then reads as null, so it takes the same path as a null
    // pointer.
    DestroyNow(gone);
    EXPECT_EQ(Instantiate(ref), nullptr);
    // One line from the null pointer and one from the dead Ref.
    EXPECT_EQ(capture.Count("Instantiate: the original is missing"), 2);

    SceneObject* odd = world_.CreateObject("Odd");
    auto* u = odd->AddComponent<Unregistered>();
    // Drops the two lines above, so the single entry checked below must come from the unregistered
    // component.
    capture.Clear();
    SceneObject* copy = Instantiate(odd);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->componentCount(), 1);  // the transform only
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "Instantiate: " + u->LogName() + " is not a registered component type; not copied");
}

// Component 2 refers forward to component 4 in a later object, and component 4 refers back to
// object 1, so the build must resolve ids in both directions.
TEST_F(InstantiateTest, TemplateDocumentsBuildWithLocalReferences) {
    auto doc = SceneFile::Parse(R"({"objects": [
      {"id": 1, "name": "Tpl", "components": [{"id": 2, "type": "Test.CopyWired", "fields": {"id": "t", "peer": {"ref": 4}}}]},
      {"id": 3, "name": "Piece", "parent": 1, "components": [{"id": 4, "type": "Test.CopyWired", "fields": {"id": "p", "object": {"ref": 1}}}]}
    ]})",
                                "Tpl.template.json");
    ASSERT_TRUE(doc);
    Template tpl(std::move(*doc));
    // Built twice from one document to show that each build links its own objects and that the ids
    // do not tie the two results together.
    SceneObject* one = Instantiate(&tpl);
    SceneObject* two = Instantiate(&tpl);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    auto* p1 = one->transform().Find("Piece")->sceneObject().GetComponent<Wired>();
    auto* p2 = two->transform().Find("Piece")->sceneObject().GetComponent<Wired>();
    // Each root must reach its own Piece; a shared id table would make both point at the same one.
    EXPECT_EQ(one->GetComponent<Wired>()->peer.get(), p1);
    EXPECT_EQ(two->GetComponent<Wired>()->peer.get(), p2);
    EXPECT_EQ(p1->object.get(), one);
    EXPECT_EQ(p2->object.get(), two);
}

}  // namespace
}  // namespace engine
