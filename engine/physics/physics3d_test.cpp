/*
 * Checks the 3D queries against a small scene laid out mostly along the z axis, where one ray
 * meets several shapes in turn. SetUp builds it afresh for each test, so a test may rescale a
 * shape without affecting the others. Ray results are compared by object name and distance, point
 * results by the pointers kept in the fixture.
 */
#include "engine/physics/physics3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider3d.h"

namespace engine {
namespace {

class Physics3DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box = Add<BoxShape3D>("box", {0, 0, 0});
        box->SetSize({2, 2, 2});
        sphere = Add<SphereShape3D>("sphere", {0, 0, 5});
        sphere->SetRadius(1.0f);
        sphere->sceneObject().SetLayer(3);
        trigger = Add<BoxShape3D>("trigger", {0, 0, 10});
        trigger->SetTrigger(true);
        // This box and hidden lie on the z axis between box and sphere, so the rays along it would
        // list them if the filter let them through.
        auto* off = Add<BoxShape3D>("off", {0, 0, 2});
        off->SetEnabled(false);
        auto* hidden = Add<SphereShape3D>("hidden", {0, 0, 3});
        hidden->sceneObject().SetActive(false);
        turned = Add<BoxShape3D>("turned", {0, 5, 0});
        turned->SetSize({2, 2, 2});
        // Turned by 45 degrees, the square section points its corners along x and y, reaching
        // sqrt(2), about 1.414, instead of 1.
        turned->transform().SetEulerAngles({0, 0, 45});
    }

    template <class T>
    T* Add(const std::string& name, Vector3 pos) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        return o->AddComponent<T>();
    }

    static std::vector<std::string> Names(const std::vector<Hit3D>& hits) {
        std::vector<std::string> out;
        for (const Hit3D& h : hits) out.push_back(h.collider->name());
        return out;
    }

    // Queries read World::Current(), so this world has to be the current one during a test.
    World world;
    BoxShape3D* box = nullptr;
    SphereShape3D* sphere = nullptr;
    BoxShape3D* trigger = nullptr;
    BoxShape3D* turned = nullptr;
};

using NameList = std::vector<std::string>;

TEST_F(Physics3DTest, RayCasts) {
    const float inf = Physics3D::kInfinity;
    struct Case {
        const char* what;
        Ray ray;
        float distance;
        int mask;
        NameList expected;
        std::vector<float> distances;
    };
    // From z = -10 the near faces are at -1, 4 and 9.5, the last because trigger keeps its default
    // size of 1, which gives 9, 14 and 19.5. A length of 14.5 therefore ends just before trigger.
    const Case cases[] = {
        {"down the line", Ray({0, 0, -10}, {0, 0, 1}), inf, -1, {"box", "sphere", "trigger"}, {9, 14, 19.5f}},
        {"cut short", Ray({0, 0, -10}, {0, 0, 1}), 14.5f, -1, {"box", "sphere"}, {9, 14}},
        {"by mask", Ray({0, 0, -10}, {0, 0, 1}), inf, 1 << 3, {"sphere"}, {14}},
        {"from inside", Ray({0, 0, 0}, {0, 0, 1}), inf, -1, {"box", "sphere", "trigger"}, {0, 4, 9.5f}},
        {"to a turned box's corner", Ray({-10, 5, 0}, {1, 0, 0}), inf, -1, {"turned"}, {10 - std::sqrt(2.0f)}},
        {"passing by", Ray({5, 5, -10}, {0, 0, 1}), inf, -1, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Hit3D> hits = Physics3D::RaycastAll(c.ray, c.distance, c.mask);
        EXPECT_EQ(Names(hits), c.expected) << c.what;
        // Bounded by both lengths, since a wrong hit count above does not stop the test.
        for (std::size_t i = 0; i < hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4f) << c.what << " #" << i;
        Hit3D first = Physics3D::Raycast(c.ray, c.distance, c.mask);
        EXPECT_EQ(static_cast<bool>(first), !c.expected.empty()) << c.what;
    }
    Hit3D h = Physics3D::Raycast(Ray({0, 0, -10}, {0, 0, 1}));
    EXPECT_EQ(h.point, Vector3(0, 0, -1));
    EXPECT_EQ(h.normal, Vector3(0, 0, -1));
    // At z = 5 this ray passes beside turned, which covers z from -1 to 1, and meets the top of
    // sphere.
    Hit3D s = Physics3D::Raycast(Ray({0, 10, 5}, {0, -1, 0}));
    EXPECT_EQ(s.collider.get(), sphere);
    EXPECT_EQ(s.normal, Vector3(0, 1, 0));
}

TEST_F(Physics3DTest, PointQueries) {
    EXPECT_EQ(Physics3D::OverlapPoint({0.9f, 0.9f, 0.9f}), box);
    EXPECT_EQ(Physics3D::OverlapPoint({0, 0, 5.9f}), sphere);
    EXPECT_EQ(Physics3D::OverlapPoint({0, 0, 5.9f}, 1 << 0), nullptr);
    EXPECT_EQ(Physics3D::OverlapPoint({0, 0, 10}), trigger);
    EXPECT_EQ(Physics3D::OverlapPoint({0, 0, 3}), nullptr) << "inactive objects are never hit";
    EXPECT_EQ(Physics3D::OverlapPoint({0, 0, 2}), nullptr) << "disabled colliders are never hit";
    // The turned box reaches further along its diagonal.
    EXPECT_EQ(Physics3D::OverlapPoint({1.3f, 5, 0}), turned);
    // Inside an unturned box, but 0.9 + 0.9 = 1.8 from the centre along both axes is beyond the
    // 1.414 that the turned one allows.
    EXPECT_EQ(Physics3D::OverlapPoint({0.9f, 5.9f, 0}), nullptr);
    EXPECT_EQ(Physics3D::OverlapPointAll({0, 0, 1}).size(), 1u);
    // The largest factor, 3, turns the radius of 1 into 3 on all axes, so x = 2.5 is inside
    // although the x scale is 1.
    sphere->transform().SetLocalScale({1, 3, 1});
    EXPECT_EQ(Physics3D::OverlapPoint({2.5f, 0, 5}), sphere) << "the radius takes the largest scale";
    EXPECT_EQ(sphere->bounds(), Bounds({0, 0, 5}, {6, 6, 6}));
}

}  // namespace
}  // namespace engine
