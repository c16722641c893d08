/*
 * Checks the camera's conversions, rays, viewport, lookup, culling and loading from JSON. A
 * fixture gives each test its own world and resets the shared screen size around it. Most expected
 * numbers follow from a 1920 x 1080 screen, the default orthographic size of 5 and near distance
 * of 0.3, and a field of view of 90 degrees, whose half height equals the distance. The tables run
 * one set of checks over many setups and name the failing case in the message.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    // The screen size is global state, so it is reset before and after: a test that calls SetSize
    // must not change the numbers of the next.
    void SetUp() override { Screen::ResetForTests(); }
    void TearDown() override { Screen::ResetForTests(); }

    // The camera is made through the fixture's world, so tests destroy its object through that
    // world and never delete the pointer.
    Camera* MakeCamera(const std::string& name, Vector3 position, bool orthographic = true) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        Camera* c = o->AddComponent<Camera>();
        c->SetOrthographic(orthographic);
        return c;
    }

    World world;
};

// The tolerance allows for float rounding, which near 1920 already comes in steps of about 0.0001.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, ConversionsBothWays) {
    // 1920 x 1080 screen: an orthographic size of 5 spans 10 units high and
    // 10 * 16 / 9 units wide.
    const float halfW = 5.0f * 1920.0f / 1080.0f;
    struct Case {
        const char* what;
        bool orthographic;
        Vector3 cameraPos;
        Vector3 euler;
        Rect viewport;
        Vector3 screen;  // z: distance in front
        Vector3 world;
    };
    // With the right half viewport the pixels run from 960 to 1920, so its centre is 1440, and its
    // aspect of 960 / 1080 halves the visible width. Turning the camera by 180 degrees about y
    // points its right side to world -x, so the right screen edge lands at -halfW.
    const Case cases[] = {
        {"ortho centre", true, {0, 0, -10}, {}, {0, 0, 1, 1}, {960, 540, 10}, {0, 0, 0}},
        {"ortho lower left", true, {0, 0, -10}, {}, {0, 0, 1, 1}, {0, 0, 10}, {-halfW, -5, 0}},
        {"ortho upper right", true, {0, 0, -10}, {}, {0, 0, 1, 1}, {1920, 1080, 10}, {halfW, 5, 0}},
        {"ortho moved camera", true, {3, 2, -10}, {}, {0, 0, 1, 1}, {960, 540, 10}, {3, 2, 0}},
        {"ortho right half viewport", true, {0, 0, -10}, {}, {0.5f, 0, 0.5f, 1}, {1440, 540, 10}, {0, 0, 0}},
        {"ortho right half edge", true, {0, 0, -10}, {}, {0.5f, 0, 0.5f, 1}, {1920, 540, 10},
         {5.0f * 960.0f / 1080.0f, 0, 0}},
        {"ortho turned to look back", true, {0, 0, 10}, {0, 180, 0}, {0, 0, 1, 1}, {1920, 540, 10}, {-halfW, 0, 0}},
        {"perspective centre", false, {0, 0, -10}, {}, {0, 0, 1, 1}, {960, 540, 10}, {0, 0, 0}},
        // Field of view 90: at 10 units the view is 20 high.
        {"perspective top edge", false, {0, 0, -10}, {}, {0, 0, 1, 1}, {960, 1080, 10}, {0, 10, 0}},
        {"perspective right edge farther", false, {0, 0, -10}, {}, {0, 0, 1, 1}, {1920, 540, 20},
         {2.0f * 10.0f * 1920.0f / 1080.0f, 0, 10}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.what, c.cameraPos, c.orthographic);
        cam->transform().SetEulerAngles(c.euler);
        // Set for every case; the orthographic ones ignore it.
        cam->SetFieldOfView(90.0f);
        cam->SetRect(c.viewport);
        ExpectNear(cam->ScreenToWorld(c.screen), c.world, std::string(c.what) + ": ScreenToWorld");
        ExpectNear(cam->WorldToScreen(c.world), c.screen, std::string(c.what) + ": WorldToScreen");
        // Goes from world to viewport, then on to screen and back to world, so an error in either
        // half of the path shows.
        Vector3 viewport = cam->WorldToViewport(c.world);
        ExpectNear(cam->ViewportToScreen(viewport), c.screen, std::string(c.what) + ": viewport");
        ExpectNear(cam->ViewportToWorld(viewport), c.world, std::string(c.what) + ": ViewportToWorld");
        // The ray through the screen point passes through the world point.
        Ray ray = cam->ScreenToRay(c.screen);
        Vector3 toPoint = c.world - ray.origin;
        // The part of toPoint along the ray. It equals toPoint only when the point lies on the
        // ray's line, and the formula needs a direction of unit length.
        Vector3 along = ray.direction * Vector3::Dot(toPoint, ray.direction);
        ExpectNear(along, toPoint, std::string(c.what) + ": ray");
        world.DestroyNow(cam->sceneObject());
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    Camera* ortho = MakeCamera("ortho", {0, 0, -10});
    Ray r = ortho->ScreenToRay({960, 540, 0});
    // The camera at z -10 plus the near distance of 0.3 gives -9.7.
    ExpectNear(r.origin, {0, 0, -9.7f}, "origin");
    ExpectNear(r.direction, {0, 0, 1}, "orthographic rays run along forward");
    Ray corner = ortho->ScreenToRay({0, 0, 0});
    ExpectNear(corner.direction, {0, 0, 1}, "also at the corner");

    Camera* persp = MakeCamera("persp", {0, 0, -10}, false);
    persp->SetFieldOfView(90.0f);
    Ray p = persp->ScreenToRay({960, 1080, 0});
    // At 90 degrees the slope is 1, so the top edge is 0.3 up at the near distance of 0.3, and the
    // direction rises one unit per unit forward.
    ExpectNear(p.origin, {0, 0.3f, -9.7f}, "perspective origin on the near plane");
    ExpectNear(p.direction, Vector3(0, 1, 1).normalized(), "perspective ray fans out");
}

TEST_F(CameraTest, ScreenSizeAndViewportDrivePixelRect) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    cam->SetRect({0.25f, 0.5f, 0.5f, 0.5f});
    // A quarter of 1920 is 480 and half of 1080 is 540; the size is half of each side.
    EXPECT_EQ(cam->pixelRect(), Rect(480, 540, 960, 540));
    EXPECT_EQ(cam->pixelWidth(), 960);
    EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 540.0f);
    // Edges beyond the screen are clamped.
    cam->SetRect({-0.5f, 0.0f, 1.0f, 2.0f});
    // The left edge moves from -0.5 to 0 while the right edge stays at 0.5, leaving 960 pixels;
    // the top edge comes down from 2 to 1.
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 960, 1080));
    Screen::SetSize(800, 600);
    cam->SetRect({0, 0, 1, 1});
    // The new screen size shows at once because pixelRect reads it on each call.
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 800, 600));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("untagged", {});
    Camera* first = MakeCamera("first", {});
    Camera* second = MakeCamera("second", {});
    // Both carry the tag, so only creation order can decide between them, and the untagged camera
    // made earlier must be passed over.
    first->sceneObject().SetTag("Main");
    second->sceneObject().SetTag("Main");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The first camera dropped out by being disabled, this one drops out through its inactive
    // object; both ways must hide it from main().
    second->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // A camera made later (a newly loaded scene) is found.
    Camera* later = MakeCamera("later", {});
    later->sceneObject().SetTag("Main");
    // The first is still disabled and the second still inactive, so this is the only candidate.
    EXPECT_EQ(Camera::main(), later);
    world.DestroyNow(later->sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_NE(untagged, nullptr);
}

TEST_F(CameraTest, AllCamerasByDepthThenCreation) {
    Camera* a = MakeCamera("a", {});
    Camera* b = MakeCamera("b", {});
    Camera* c = MakeCamera("c", {});
    Camera* off = MakeCamera("off", {});
    a->SetDepth(1);
    b->SetDepth(-1);
    c->SetDepth(1);
    off->SetEnabled(false);
    // a and c share depth 1 and keep their creation order; the disabled camera is missing from
    // both the list and the count.
    std::vector<Camera*> expected{b, a, c};
    EXPECT_EQ(Camera::allCameras(), expected);
    EXPECT_EQ(Camera::allCamerasCount(), 3);
}

TEST_F(CameraTest, ViewVolumeTest) {
    Camera* ortho = MakeCamera("ortho", {0, 0, -10});
    Camera* persp = MakeCamera("persp", {0, 0, -10}, false);
    persp->SetFieldOfView(90.0f);
    struct Case {
        const char* what;
        Bounds box;
        bool ortho, persp;
    };
    // Boxes are given as centre and size. The orthographic edge is at about 8.89: centre 9.3
    // reaches in to 8.8 and is seen, centre 9.5 only to 9.0 and is not. The perspective view is
    // about 17.8 wide to each side at distance 10, so it still holds both but not the box at 25.
    const Case cases[] = {
        {"in front", Bounds({0, 0, 0}, {1, 1, 1}), true, true},
        {"just inside the edge", Bounds({9.3f, 0, 0}, {1, 1, 0}), true, true},
        {"outside the edge", Bounds({9.5f, 0, 0}, {1, 1, 0}), false, true},
        {"far to the side", Bounds({25, 0, 0}, {1, 1, 1}), false, false},
        {"behind the camera", Bounds({0, 0, -20}, {1, 1, 1}), false, false},
        {"beyond the far plane", Bounds({0, 0, 2000}, {1, 1, 1}), false, false},
        {"flat sprite box", Bounds({0, 4.9f, 0}, {2, 1, 0}), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ortho->Sees(c.box), c.ortho) << c.what;
        EXPECT_EQ(persp->Sees(c.box), c.persp) << c.what;
    }
}

TEST_F(CameraTest, FieldsLoadThroughTheRegistry) {
    SceneObject* o = world.CreateObject("cam");
    const TypeInfo* type = TypeRegistry::Instance().Find("engine.Camera");
    ASSERT_NE(type, nullptr);
    // Adds the component by its registered type instead of the C++ class, so the test depends on
    // the registration too.
    Component* c = o->AddComponent(*type);
    ASSERT_NE(c, nullptr);
    JsonReadContext ctx;
    // The values differ from the defaults, so a field that failed to load would show. Mask 32 is
    // bit 5 alone, hence layer 5 is seen and layer 0 is not.
    Json j = Json::parse(R"({"orthographic": false, "fieldOfView": 40, "depth": 2, "cullingMask": 32,
        "clearColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}})");
    EXPECT_TRUE(FieldsFromJson(*c, j, ctx)) << (ctx.errors.empty() ? "" : ctx.errors.front());
    auto* cam = dynamic_cast<Camera*>(c);
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(cam->depth(), 2.0f);
    EXPECT_EQ(cam->cullingMask(), 32);
    EXPECT_TRUE(cam->SeesLayer(5));
    EXPECT_FALSE(cam->SeesLayer(0));
    EXPECT_EQ(cam->clearColor(), Color::red());
    EXPECT_EQ(cam->rect(), Rect(0.5f, 0, 0.5f, 1));
}

}  // namespace
}  // namespace engine
