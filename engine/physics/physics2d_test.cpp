/*
 * Checks the 2D queries against one fixed scene, then the colliders' own answers as their shape,
 * transform and state change. SetUp builds the scene before each test, and the expected lists name
 * objects, so Names turns colliders or hits into those names in result order. The table tests run
 * the list form and the single form of a query on the same input and require the second to match
 * the front of the first. Later tests add their own objects, which are younger than the shared
 * ones and so come last among equal distances.
 */
#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// One small scene of every shape, plus colliders that must never be hit.
class Physics2DTest : public ::testing::Test {
  protected:
    // The order of creation matters, because ties are broken by age: box has to come before circle
    // for the expected lists to hold. A new shape placed across an existing ray or point changes
    // those lists too.
    void SetUp() override {
        box = Add<BoxShape2D>("box", {0, 0, 0});
        box->SetSize({2, 2});
        circle = Add<CircleShape2D>("circle", {0.5f, 0, 0});
        circle->SetRadius(1.0f);
        // The only shape moved to layer 8, so the mask 1 << 8 picks it out alone even where box
        // covers the same point.
        circle->sceneObject().SetLayer(8);
        trigger = Add<BoxShape2D>("trigger", {5, 0, 0});
        trigger->SetSize({2, 2});
        trigger->SetTrigger(true);
        triangle = Add<PolygonShape2D>("triangle", {10, 0, 0});
        triangle->SetPoints({{-1, -1}, {1, -1}, {0, 1}});
        // This one and hidden sit at the origin, where many queries pass, so a failing filter
        // would show up as an extra name in the lists.
        auto* disabled = Add<BoxShape2D>("disabled", {0, 0, 0});
        disabled->SetEnabled(false);
        auto* hidden = Add<BoxShape2D>("hidden", {0, 0, 0});
        hidden->sceneObject().SetActive(false);
        bar = Add<BoxShape2D>("bar", {0, 5, 0});
        bar->SetSize({4, 0.5f});
        // The quarter turn stands the 4 by 0.5 bar upright: it covers x from -0.25 to 0.25 and y
        // from 3 to 7.
        bar->transform().SetEulerAngles({0, 0, 90});
        wide = Add<CircleShape2D>("wide", {0, -5, 0});
        // An uneven scale cannot stretch a circle into an ellipse here. The larger factor applies
        // to the default radius of 0.5, giving 1.5 in the world.
        wide->transform().SetLocalScale({3, 1, 1});
        offset = Add<BoxShape2D>("offset", {20, 0, 0});
        // The object stays at (20, 0) while its unit box is centred on (20, 3), so y = 3.4 is
        // inside and the object's own position is not.
        offset->SetOffset({0, 3});
    }

    // Gives each collider an object of its own, so the order of the calls is the age order seen by
    // the queries. The name is set on the object and read back through the component.
    template <class T>
    T* Add(const std::string& name, Vector3 pos) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        return o->AddComponent<T>();
    }

    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (Collider2D* c : cs) out.push_back(c->name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Hit2D>& hits) {
        std::vector<std::string> out;
        for (const Hit2D& h : hits) out.push_back(h.collider->name());
        return out;
    }

    // The queries take no world and read World::Current(), so the tests count on this one being
    // current while they run.
    World world;
    BoxShape2D* box = nullptr;
    CircleShape2D* circle = nullptr;
    BoxShape2D* trigger = nullptr;
    PolygonShape2D* triangle = nullptr;
    BoxShape2D* bar = nullptr;
    CircleShape2D* wide = nullptr;
    BoxShape2D* offset = nullptr;
};

using NameList = std::vector<std::string>;

TEST_F(Physics2DTest, PointQueries) {
    struct Case {
        Vector2 point;
        int mask;
        NameList expected;
    };
    // At height 0.9 the triangle reaches only 0.05 to each side of x = 10, so 10 is inside and
    // 10.5 is not, although both are within its bounds. The point (1, 1) is a corner of box but
    // about 1.12 from the centre of circle, whose radius is 1.
    const Case cases[] = {
        {{0, 0}, -1, {"box", "circle"}},           // age order; disabled and inactive never hit
        {{1.2f, 0}, -1, {"circle"}},
        {{0, 0}, 1 << 8, {"circle"}},               // layer mask
        {{0, 0}, 0, {}},
        {{1, 1}, -1, {"box"}},                      // on the edge counts
        {{5, 0}, -1, {"trigger"}},                  // triggers are hit
        {{10, 0.9f}, -1, {"triangle"}},
        {{10.5f, 0.9f}, -1, {}},
        {{0, 6.9f}, -1, {"bar"}},                   // turned a quarter
        {{1.5f, 5}, -1, {}},
        {{1.4f, -5}, -1, {"wide"}},                 // the larger scale axis
        {{1.6f, -5}, -1, {}},
        {{20, 3.4f}, -1, {"offset"}},
        {{20, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask)), c.expected) << c.point.ToString();
        Collider2D* first = Physics2D::OverlapPoint(c.point, c.mask);
        // A null result is turned into an empty string so that it can be compared with an empty
        // expected list without being dereferenced.
        EXPECT_EQ(first == nullptr ? std::string() : first->name(), c.expected.empty() ? "" : c.expected.front());
    }
}

TEST_F(Physics2DTest, RayCasts) {
    struct Case {
        const char* what;
        Vector2 origin, dir;
        float distance;
        int mask;
        NameList expected;
        std::vector<float> distances;
    };
    const float inf = Physics2D::kInfinity;
    // Along the row from x = -10, box starts at -1 (9), circle at -0.5 (9.5), trigger at 4 (14)
    // and the triangle's slanted side is at 9.5 for y = 0 (19.5). Straight down at x = 0.5, wide
    // is met off its centre: its half chord is sqrt(1.5 * 1.5 - 0.5 * 0.5) = 1.414214, so its top
    // there is at y = -3.585786, which is 13.585786 below the start at 10.
    const Case cases[] = {
        {"along the row", {-10, 0}, {1, 0}, inf, -1, {"box", "circle", "trigger", "triangle"}, {9, 9.5f, 14, 19.5f}},
        {"unnormalised direction", {-10, 0}, {5, 0}, inf, -1, {"box", "circle", "trigger", "triangle"},
         {9, 9.5f, 14, 19.5f}},
        {"cut short", {-10, 0}, {1, 0}, 9.2f, -1, {"box"}, {9}},
        {"by mask", {-10, 0}, {1, 0}, inf, 1 << 8, {"circle"}, {9.5f}},
        {"starting inside: distance 0, older first", {0, 0}, {1, 0}, inf, -1, {"box", "circle", "trigger", "triangle"},
         {0, 0, 4, 9.5f}},
        {"zero direction is a point query", {0, 0}, {0, 0}, inf, -1, {"box", "circle"}, {0, 0}},
        {"equal distances: older first", {0.5f, 10}, {0, -1}, inf, -1, {"box", "circle", "wide"}, {9, 9, 13.585786f}},
        {"missing everything", {0, 20}, {1, 0}, inf, -1, {}, {}},
        {"backwards hits nothing behind", {-10, 0}, {-1, 0}, inf, -1, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Hit2D> hits = Physics2D::RaycastAll(c.origin, c.dir, c.distance, c.mask);
        EXPECT_EQ(Names(hits), c.expected) << c.what;
        // EXPECT_EQ does not stop the test, so the loop is bounded by both lengths: a wrong number
        // of hits is reported above and never read past the end.
        for (std::size_t i = 0; i < hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4f) << c.what << " #" << i;
        Hit2D first = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        EXPECT_EQ(static_cast<bool>(first), !c.expected.empty()) << c.what;
        if (first) {
            EXPECT_EQ(first.collider->name(), c.expected.front()) << c.what;
        }
    }
}

TEST_F(Physics2DTest, HitPointNormalAndFraction) {
    Hit2D h = Physics2D::Raycast({-10, 0}, {1, 0}, 20.0f);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.point, Vector2(-1, 0));
    EXPECT_EQ(h.normal, Vector2(-1, 0));
    EXPECT_FLOAT_EQ(h.fraction, 9.0f / 20.0f);
    // The mask is needed because box is also hit at distance 9 and, being older, would be returned
    // first.
    Hit2D c = Physics2D::Raycast({0.5f, 10}, {0, -1}, Physics2D::kInfinity, 1 << 8);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.point, Vector2(0.5f, 1));
    EXPECT_EQ(c.normal, Vector2(0, 1));
    EXPECT_FLOAT_EQ(c.fraction, 0.0f) << "an unbounded cast has no fraction";
    // From inside no surface is crossed, so the normal cannot come from an edge.
    Hit2D inside = Physics2D::Raycast({0, 0}, {0, 1});
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.normal, Vector2(0, -1)) << "against the direction";
}

TEST_F(Physics2DTest, EnablingTakesEffectAtOnce) {
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), trigger);
    trigger->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    trigger->SetEnabled(true);
    // Enabled again first, so that the inactive object is the only reason left for the miss.
    trigger->sceneObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    trigger->sceneObject().SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), trigger);
    // A collider moved with its object is found where it now is.
    trigger->transform().SetPosition({50, 0, 0});
    // The box is 2 wide and now covers x from 49 to 51.
    EXPECT_EQ(Physics2D::OverlapPoint({50.9f, 0}), trigger);
    // The component goes with its object, so trigger must not be dereferenced after this.
    world.DestroyNow(trigger->sceneObject());
    EXPECT_EQ(Physics2D::OverlapPoint({50.9f, 0}), nullptr);
}

TEST_F(Physics2DTest, ThreeDimensionalRayThroughThePlanes) {
    auto* raised = Add<BoxShape2D>("raised", {0, 0, 5});
    // Its plane is met at t = -10, behind the ray's origin, so it must be missing from the
    // results.
    auto* behind = Add<BoxShape2D>("behind", {0, 0, -20});
    (void)behind;
    raised->SetSize({2, 2});
    std::vector<Hit2D> hits = Physics2D::IntersectRayAll(Ray({0, 0, -10}, {0, 0, 1}));
    EXPECT_EQ(Names(hits), (NameList{"box", "circle", "raised"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].distance, 10.0f);
    EXPECT_FLOAT_EQ(hits[2].distance, 15.0f);
    // The planes lie at 10 and 15 along the ray, so a length of 12 keeps the first and drops
    // raised.
    EXPECT_EQ(Names(Physics2D::IntersectRayAll(Ray({0, 0, -10}, {0, 0, 1}), 12.0f)), (NameList{"box", "circle"}));
    // A slanted ray meets each plane at a different point.
    std::vector<Hit2D> slanted = Physics2D::IntersectRayAll(Ray({-10, 0, -10}, {1, 0, 1}));
    // The ray crosses z = 0 at x = 0, inside box and circle but away from trigger. It reaches z =
    // 5 only at x = 5, well outside raised, which ends at x = 1.
    EXPECT_EQ(Names(slanted), (NameList{"box", "circle"}));
}

TEST_F(Physics2DTest, PolygonPathsAndBounds) {
    // A square with a square hole: the even-odd rule leaves the hole empty.
    auto* ring = Add<PolygonShape2D>("ring", {0, 20, 0});
    ring->SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    ring->SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    EXPECT_EQ(ring->pathCount(), 2);
    EXPECT_EQ(ring->totalPointCount(), 8);
    EXPECT_TRUE(ring->OverlapPoint({1.5f, 20}));
    EXPECT_FALSE(ring->OverlapPoint({0, 20}));
    // The hole does not count as inside, so the ray starts in the open and meets the inner edge at
    // distance 1 instead of reporting 0.
    Hit2D fromHole = Physics2D::Raycast({0, 20}, {1, 0}, Physics2D::kInfinity);
    ASSERT_TRUE(fromHole);
    EXPECT_EQ(fromHole.collider.get(), ring);
    EXPECT_FLOAT_EQ(fromHole.distance, 1.0f);
    // An index past the last path gives an empty list.
    EXPECT_EQ(ring->GetPath(5), std::vector<Vector2>{});
    EXPECT_EQ(ring->bounds(), Bounds({0, 20, 0}, {4, 4, 0}));
    EXPECT_EQ(bar->bounds(), Bounds({0, 5, 0}, {0.5f, 4, 0}));
    EXPECT_EQ(wide->bounds(), Bounds({0, -5, 0}, {3, 3, 0}));
}

// Colliders keep their world shape between changes: every change to the
// shape or to a transform above it must show in the next answer.
TEST_F(Physics2DTest, KeptShapesFollowEveryChange) {
    SceneObject* top = world.CreateObject("top");
    top->transform().SetPosition({40, 0, 0});
    SceneObject* mid = world.CreateObject("mid", &top->transform());
    SceneObject* leaf = world.CreateObject("leaf", &mid->transform());
    auto* kept = leaf->AddComponent<BoxShape2D>();
    auto* round = leaf->AddComponent<CircleShape2D>();
    round->SetRadius(0.25f);
    auto* poly = leaf->AddComponent<PolygonShape2D>();
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 centre;  // of the box's world bounds
        float width;
        Vector2 inside;  // a point on the box only
        float circleWidth;
        float polyMaxX;
    };
    // The steps build on each other and cannot be reordered or removed alone. With the middle
    // scaled by 2, the box of width 2 becomes 4 wide and its offset of 1 moves the centre from 41
    // to 43. The two re-parenting steps pass false and keep the local values: at the root only the
    // scaled offset remains, giving (2, 0), and directly under top the scale is gone, giving 41 +
    // 1 = 42 and a width of 2.
    const Step steps[] = {
        {"first answer", [] {}, {40, 0}, 1, {40.4f, 0}, 0.5f, 40.5f},
        {"top moved", [&] { top->transform().SetPosition({41, 1, 0}); }, {41, 1}, 1, {41.4f, 1}, 0.5f, 41.5f},
        {"middle scaled", [&] { mid->transform().SetLocalScale({2, 2, 1}); }, {41, 1}, 2, {41.9f, 1}, 1, 42},
        {"box resized", [&] { kept->SetSize({2, 1}); }, {41, 1}, 4, {42.9f, 1}, 1, 42},
        {"box offset", [&] { kept->SetOffset({1, 0}); }, {43, 1}, 4, {44.9f, 1}, 1, 42},
        {"circle grown", [&] { round->SetRadius(0.5f); }, {43, 1}, 4, {44.9f, 1}, 2, 42},
        {"polygon reshaped", [&] { poly->SetPoints({{0, 0}, {2, 0}, {0, 1}}); }, {43, 1}, 4, {44.9f, 1}, 2, 45},
        {"middle re-parented to the root", [&] { mid->transform().SetParent(nullptr, false); }, {2, 0}, 4,
         {3.9f, 0}, 2, 4},
        {"the leaf moved under the top", [&] { leaf->transform().SetParent(&top->transform(), false); },
         {42, 1}, 2, {42.9f, 1}, 1, 43},
    };
    for (const Step& step : steps) {
        // Names the step in any failure below, since the checks are the same for all steps.
        SCOPED_TRACE(step.what);
        step.change();
        const Bounds b = kept->bounds();
        EXPECT_NEAR(b.center.x, step.centre.x, 1e-4f);
        EXPECT_NEAR(b.center.y, step.centre.y, 1e-4f);
        EXPECT_NEAR(b.size().x, step.width, 1e-4f);
        EXPECT_TRUE(kept->OverlapPoint(step.inside));
        EXPECT_NEAR(round->bounds().size().x, step.circleWidth, 1e-4f);
        EXPECT_NEAR(poly->bounds().max().x, step.polyMaxX, 1e-4f);
        EXPECT_NEAR(kept->planeZ(), 0.0f, 1e-6f);
    }
}

TEST_F(Physics2DTest, FieldsLoadThroughTheRegistry) {
    SceneObject* o = world.CreateObject("loaded");
    Component* c = o->AddComponent("engine.PolygonShape2D");
    ASSERT_NE(c, nullptr);
    JsonReadContext ctx;
    EXPECT_TRUE(FieldsFromJson(*c, Json::parse(R"({"isTrigger": true, "offset": {"x": 1, "y": 0},
        "paths": [[{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}]]})"), ctx));
    auto* p = dynamic_cast<PolygonShape2D*>(c);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isTrigger());
    EXPECT_EQ(p->pathCount(), 1);
    // The offset moves the loaded triangle by 1 in x, so this point is (0.2, 0.2) in its own
    // coordinates and inside. Without the offset it would be a miss.
    EXPECT_TRUE(p->OverlapPoint({1.2f, 0.2f}));
}

}  // namespace
}  // namespace engine
