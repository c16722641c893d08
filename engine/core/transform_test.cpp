/*
 * Checks how transforms combine local poses into world poses, and what reparenting does to poses,
 * sibling order and active state. Each test builds a small tree of objects in its own world,
 * changes it through the public setters, and reads the results back. The earlier tests compare
 * with numbers worked out by hand, within a tolerance. The last two compare the kept world matrix,
 * exactly, with one multiplied afresh from the local poses, and use the matrix stamps to tell
 * which transforms were brought up to date.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"

namespace engine {
namespace {

// Each axis is compared on its own within eps, because rotations by 90 degrees go through
// floating-point arithmetic and need not land on exact values.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
  protected:
    // Declared before the world, so it is built first and destroyed last and covers everything the
    // world logs in between. The fixture is built anew for each test, so error counts start over.
    LogCapture log;
    World world;
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    Transform& p = world.CreateObject("P")->transform();
    Transform& c = world.CreateObject("C", &p)->transform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({1, 0, 0});
    // (1,0,0) scaled by 2, turned 90 degrees about z, moved by (10,0,0).
    ExpectNear(c.position(), {10, 2, 0});
    // The child's own scale and rotation were never set, so what it reports here comes from the
    // parent alone.
    ExpectNear(c.lossyScale(), {2, 2, 2});
    ExpectNear(c.eulerAngles(), {0, 0, 90});
    // Points take scale, rotation and translation: (0,1,0) doubles to (0,2,0), turns to (-2,0,0)
    // and moves to (8,0,0).
    ExpectNear(p.TransformPoint({0, 1, 0}), {8, 0, 0});
    ExpectNear(p.InverseTransformPoint({8, 0, 0}), {0, 1, 0});
    // Directions take the rotation only, so the length stays 1 in spite of the scale of 2.
    ExpectNear(p.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(p.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
    // Vectors take scale and rotation but no translation: (1,0,0) doubles to (2,0,0) and turns to
    // (0,2,0).
    ExpectNear(p.TransformVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(p.InverseTransformVector({0, 2, 0}), {1, 0, 0});
    ExpectNear(p.right(), {0, 1, 0});
    ExpectNear(p.up(), {-1, 0, 0});
    // Setting world values goes through the parent.
    c.SetPosition({10, 4, 0});
    // The way back undoes the steps in reverse: (10,4,0) less (10,0,0) is (0,4,0), turned by -90
    // degrees is (4,0,0), halved is (2,0,0).
    ExpectNear(c.localPosition(), {2, 0, 0});
    // The requested world rotation equals the parent's, which leaves no local rotation over.
    c.SetRotation(Quaternion::Euler(0, 0, 90));
    ExpectNear(c.localEulerAngles(), {0, 0, 0});
    Vector3 m = c.localToWorldMatrix().MultiplyPoint3x4({0, 0, 0});
    ExpectNear(m, c.position());
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    Transform& p = world.CreateObject("P")->transform();
    p.SetLocalPosition({5, 5, 0});
    p.SetLocalScale({2, 1, 1});
    Transform& a = world.CreateObject("A")->transform();
    a.SetLocalPosition({1, 1, 0});
    a.SetParent(&p);  // world position stays
    ExpectNear(a.position(), {1, 1, 0});
    // (1,1,0) less the parent's (5,5,0) is (-4,-4,0), and dividing by the scale (2,1,1) gives
    // (-2,-4,0).
    ExpectNear(a.localPosition(), {-2, -4, 0});
    ExpectNear(a.lossyScale(), {1, 1, 1});
    Transform& b = world.CreateObject("B")->transform();
    b.SetLocalPosition({1, 1, 0});
    b.SetParent(&p, false);  // local pose kept
    ExpectNear(b.localPosition(), {1, 1, 0});
    // The same local pose now reads through the parent: x is 1*2+5 = 7 and y is 1*1+5 = 6.
    ExpectNear(b.position(), {7, 6, 0});
}

TEST_F(TransformTest, ReparentedObjectGoesLastAndSiblingIndexCanMoveIt) {
    Transform& p = world.CreateObject("P")->transform();
    Transform& a = world.CreateObject("A", &p)->transform();
    Transform& b = world.CreateObject("B", &p)->transform();
    Transform& c = world.CreateObject("C")->transform();
    c.SetParent(&p);
    // A and B were created under P and hold 0 and 1, so the newcomer gets 2.
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(p.GetChild(1), &a);
    // The order was C, A, B; the index past the end puts A last and gives C, B, A.
    a.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(p.GetChild(3), nullptr);
    // Roots have sibling indexes in their scene.
    Transform& r1 = world.CreateObject("R1")->transform();
    // C has left the root list by now, so only P stands before R1.
    EXPECT_EQ(r1.GetSiblingIndex(), 1);
    r1.SetAsFirstSibling();
    EXPECT_EQ(world.RootObjects(world.activeScene()).front(), &r1.sceneObject());
    // Unparenting makes a root of the same scene, last.
    a.SetParent(nullptr);
    EXPECT_EQ(world.RootObjects(world.activeScene()).back(), &a.sceneObject());
    EXPECT_EQ(p.childCount(), 2);
}

TEST_F(TransformTest, ParentInsideOwnSubtreeIsRefused) {
    Transform& p = world.CreateObject("P")->transform();
    Transform& c = world.CreateObject("C", &p)->transform();
    // Accepting this would close a loop of parents, and walks up or down the tree would not end.
    // The call must change neither link and log one error.
    p.SetParent(&c);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(c.parent(), &p);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    // Counts the hook calls, so a missing or doubled call shows as a wrong number.
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnabled() override { ++enables; }
        void OnDisabled() override { ++disables; }
    };
    SceneObject* off = world.CreateObject("Off");
    off->SetActive(false);
    SceneObject* a = world.CreateObject("A");
    // The object is active, so attaching already runs OnEnabled once; that is the first of the two
    // enables expected at the end.
    auto* counter = a->AddComponent<Counter>();
    a->transform().SetParent(&off->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(counter->disables, 1);
    // As a root the object depends on its own active flag alone, which was never cleared.
    a->transform().SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(counter->enables, 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The world matrix made from scratch: every local pose up the chain.
Matrix4 FreshWorld(const Transform& t) {
    // Reads only local values, never a kept matrix, so a stale one cannot hide here. The parent
    // goes on the left, as a point takes the local pose first.
    Matrix4 local = Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() != nullptr ? FreshWorld(*t.parent()) * local : local;
}

// The kept world matrix must follow every kind of change anywhere above
// (or at) the transform, and stay the same number while nothing changes.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryChangeAbove) {
    Transform& top = world.CreateObject("top")->transform();
    Transform& mid = world.CreateObject("mid", &top)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    Transform& other = world.CreateObject("other")->transform();
    // An offset of its own makes the later moves under this transform show up in the leaf's
    // matrix.
    other.SetLocalPosition({5, 0, 0});
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The entries run in order, and each starts from the state the one before it left, so
    // reordering them changes what is tested.
    const Change changes[] = {
        {"top local position", [&] { top.SetLocalPosition({1, 2, 3}); }},
        {"mid local rotation", [&] { mid.SetLocalEulerAngles({0, 0, 30}); }},
        {"top local scale", [&] { top.SetLocalScale({2, 2, 1}); }},
        {"leaf world position", [&] { leaf.SetPosition({4, 4, 0}); }},
        {"mid world rotation", [&] { mid.SetRotation(Quaternion::Euler({0, 0, 90})); }},
        {"translate top", [&] { top.Translate({1, 0, 0}); }},
        {"rotate mid", [&] { mid.Rotate({0, 0, 15}); }},
        {"mid under other, world pose kept", [&] { mid.SetParent(&other); }},
        {"other moved", [&] { other.SetLocalPosition({-3, 1, 0}); }},
        {"mid back under top, local pose kept", [&] { mid.SetParent(&top, false); }},
        {"leaf to the root", [&] { leaf.SetParent(nullptr); }},
        {"leaf under other", [&] { leaf.SetParent(&other, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::uint64_t before = leaf.worldMatrixStamp();
        EXPECT_EQ(leaf.worldMatrixStamp(), before);  // unchanged: kept
        change.apply();
        // Read only after the change, so a matrix kept from before it would differ from the fresh
        // one.
        const Matrix4 kept = leaf.localToWorldMatrix();
        const Matrix4 fresh = FreshWorld(leaf);
        // Exact equality, without a tolerance: the kept matrix must come from the same products in
        // the same order.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(kept(r, c), fresh(r, c)) << r << "," << c;
    }
}

// A change is made again only at and below where it happened, however many
// changes come before the next read, and objects made or moved under a
// transform whose matrix is out of date follow it too.
TEST_F(TransformTest, KeptWorldMatricesAreMadeAgainOnlyBelowAChange) {
    Transform& top = world.CreateObject("top")->transform();
    Transform& mid = world.CreateObject("mid", &top)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    Transform& other = world.CreateObject("other")->transform();
    // Stays null until the fourth step creates it. It has no earlier stamp to compare with, so
    // only its matrix is checked.
    Transform* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> apply;
        std::vector<Transform*> remade;  // the transforms whose stamp must change
    };
    const std::vector<Step> steps = {
        {"top moved twice", [&] { top.SetLocalPosition({1, 0, 0}); top.SetLocalPosition({2, 0, 0}); },
         {&top, &mid, &leaf}},
        {"other moved", [&] { other.SetLocalPosition({0, 3, 0}); }, {&other}},
        {"leaf moved, then mid", [&] { leaf.SetLocalPosition({0, 1, 0}); mid.SetLocalScale({2, 2, 2}); },
         {&mid, &leaf}},
        {"top moved, a child made under mid, mid turned",
         [&] {
             top.SetLocalPosition({-1, 0, 0});
             // Created while the matrix of mid is already out of date, because top has just moved.
             late = &world.CreateObject("late", &mid)->transform();
             late->SetLocalPosition({0, 0, 4});
             mid.SetLocalEulerAngles({0, 0, 45});
         },
         {&top, &mid, &leaf}},
        {"mid under other, local pose kept", [&] { mid.SetParent(&other, false); }, {&mid, &leaf}},
        {"other moved again", [&] { other.SetLocalPosition({5, 3, 0}); }, {&other, &mid, &leaf}},
        {"top moved (nothing under it now)", [&] { top.SetLocalPosition({7, 7, 7}); }, {&top}},
    };
    const std::vector<Transform*> all = {&top, &mid, &leaf, &other};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<std::uint64_t> before;
        // Taken for all four before the step, so that a transform remade without need is noticed
        // as well as one that was missed.
        for (Transform* t : all) before.push_back(t->worldMatrixStamp());
        step.apply();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool remade = std::find(step.remade.begin(), step.remade.end(), all[i]) != step.remade.end();
            // The stamp is read before the matrix, so it must show the change by itself.
            EXPECT_EQ(all[i]->worldMatrixStamp() != before[i], remade) << all[i]->name();
            const Matrix4 kept = all[i]->localToWorldMatrix();
            const Matrix4 fresh = FreshWorld(*all[i]);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) EXPECT_EQ(kept(r, c), fresh(r, c)) << all[i]->name() << r << "," << c;
        }
        if (late != nullptr) {
            const Matrix4 kept = late->localToWorldMatrix();
            const Matrix4 fresh = FreshWorld(*late);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) EXPECT_EQ(kept(r, c), fresh(r, c)) << "late " << r << "," << c;
        }
    }
}

}  // namespace
}  // namespace engine
