/*
 * Checks the VyrTool helpers against fixed expected results, from angle and mask arithmetic to
 * picking, screenshots and child processes. Pure calculations run as plain tests, while those that
 * need scene objects or frames use the VyrToolTest fixture, which supplies a world and, on
 * request, a main camera. The record and receiver types at the top are registered through
 * ENGINE_REFLECT so that field copying and message sending can find them by name. Tests that check
 * log text create a LogCapture before the call that writes it. Work that finishes in a later frame
 * is driven by calling Step().
 */
#include "framework/tool/vyr_tool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <tuple>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/camera.h"
#include "engine/input/ui_event_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/testing/ui_test_util.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame::tooltest {

// Paired with TargetRecord to give each outcome of CopyFields: id and name agree in name and type,
// value agrees in name only, and flag exists only in the target.
struct SourceRecord {
    int id = 0;
    std::string name;
    float value = 0.0f;
};

// The defaults differ from the values the test copies in, so a field left alone can be told from a
// copied one.
struct TargetRecord {
    int id = -1;
    std::string name = "unset";
    bool flag = true;
    int value = 99;  // same name, other type: skipped
};

// Receives messages by name.
class Receiver : public engine::Component {
  public:
    // Texts in order of arrival. The test compares the whole vector, so an unwanted delivery fails
    // it as well as a missing one.
    std::vector<std::string> got;
    void Receive(const std::string& text) { got.push_back(text); }
};

}  // namespace VyrGame::tooltest

// CopyFields matches on the registered names, so the strings shared with TargetRecord must stay
// equal for the copy test to work.
ENGINE_REFLECT(VyrGame::tooltest::SourceRecord, "Tests.VyrToolSourceRecord") {
    t.Field("id", &VyrGame::tooltest::SourceRecord::id);
    t.Field("name", &VyrGame::tooltest::SourceRecord::name);
    t.Field("value", &VyrGame::tooltest::SourceRecord::value);
}
ENGINE_REFLECT(VyrGame::tooltest::TargetRecord, "Tests.VyrToolTargetRecord") {
    t.Field("id", &VyrGame::tooltest::TargetRecord::id);
    t.Field("name", &VyrGame::tooltest::TargetRecord::name);
    t.Field("flag", &VyrGame::tooltest::TargetRecord::flag);
    t.Field("value", &VyrGame::tooltest::TargetRecord::value);
}
// The string is the method name that the message test passes to SendMessageToObject.
ENGINE_REFLECT(VyrGame::tooltest::Receiver, "Tests.VyrToolReceiver") {
    t.Method("Receive", &VyrGame::tooltest::Receiver::Receive);
}

namespace VyrGame {
namespace {

using engine::Vector2;
using engine::Vector3;

// Resets the screen before and after each test, so that one test's screen state does not reach the
// next.
class VyrToolTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::ResetForTests();
    }
    void TearDown() override {
        // Done here as well as in test bodies, because a failed ASSERT leaves the body early and
        // would otherwise leave the clock fixed for later tests.
        engine::LocalClock::ClearFixed();
        engine::Screen::ResetForTests();
        FrameworkTest::TearDown();
    }
    // The camera looks from (3, 2, -10), so the screen centre (960, 540) falls on world x 3 and y
    // 2. The picking tests place their boxes there; moving the camera means moving them too.
    engine::Camera* MainCamera() {
        engine::SceneObject* o = world().CreateObject("Main Camera");
        o->SetTag("Main");
        o->transform().SetPosition({3, 2, -10});
        auto* cam = o->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        return cam;
    }
    engine::SceneObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return world().CreateObject(name, parent);
    }
};

// PointToAnger is expected to count counter-clockwise from the left: left 0, down 90, right 180,
// up 270. GetZAngleByDirection instead takes up as its zero, so up right is -45.
TEST(VyrToolAngles, DirectionsAndWrapping) {
    struct Case {
        float got, expected;
        const char* what;
    };
    // The GetNearestRotation rows choose between the goal and the goal minus 360, whichever lies
    // nearer the start. From 10 to 350 the candidates are 350, which is 340 away, and -10, which
    // is 20 away, so -10 wins.
    const Case cases[] = {
        {VyrTool::PointToAnger({0, 0}, {-1, 0}), 0.0f, "left"},
        {VyrTool::PointToAnger({0, 0}, {0, -1}), 90.0f, "down"},
        {VyrTool::PointToAnger({0, 0}, {1, 0}), 180.0f, "right"},
        {VyrTool::PointToAnger({0, 0}, {0, 1}), 270.0f, "up"},
        {VyrTool::PointToAnger({0, 0}, {0, 0}), 0.0f, "equal points"},
        {VyrTool::RotationBetween360(-90.0f), 270.0f, "negative"},
        {VyrTool::RotationBetween360(720.0f), 0.0f, "two turns"},
        {VyrTool::RotationBetween360(359.5f), 359.5f, "inside"},
        {VyrTool::GetNearestRotation(10.0f, 350.0f), -10.0f, "shorter backwards"},
        {VyrTool::GetNearestRotation(350.0f, 10.0f), 10.0f, "candidates 10 and -350"},
        {VyrTool::GetNearestRotation(0.0f, 180.0f), -180.0f, "a tie takes the non-positive"},
        {VyrTool::GetNearestRotation(5.0f, 0.0f), 0.0f, "zero goal"},
        {VyrTool::GetZAngleByDirection({1, 1}), -45.0f, "up right"},
        {VyrTool::GetZAngleByDirection({1, -1}), -135.0f, "down right"},
        {VyrTool::GetZAngleByDirection({0, 0}), 0.0f, "zero direction"},
        {VyrTool::GetZAngleByDirection({0, -1}), -180.0f, "down"},
        {VyrTool::GetRotationZ({0, 1}), 360.0f, "normal up"},
        {VyrTool::GetRotationZ({1, 0}), 270.0f, "normal right"},
        {VyrTool::Radian2Rotation(VyrTool::Rotation2Radian(33.0f)), 33.0f, "radian round trip"},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;
    // Positive angles turn counter-clockwise: (1, 0) turned by 90 degrees lands on (0, 1), up to
    // float rounding.
    const Vector2 turned = VyrTool::Rotation2Point({1, 0}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

TEST(VyrToolAngles, ShapesAndCurves) {
    // The area is given as centre and full size, so size 2 around 0 reaches from -1 to 1 and the
    // point (1, 1) lies on the corner.
    EXPECT_TRUE(VyrTool::IsPointInArea({1, 1}, {0, 0}, {2, 2})) << "border is inside";
    // The threshold widens the area on its sides: 1 + 0.5 = 1.5, so 1.4 is inside and 1.6 is
    // outside.
    EXPECT_TRUE(VyrTool::IsPointInArea({1.4f, 0, 0}, {0, 0, 0}, {2, 2, 0}, 0.5f)) << "within the threshold";
    EXPECT_FALSE(VyrTool::IsPointInArea({1.6f, 0, 0}, {0, 0, 0}, {2, 2, 0}, 0.5f));
    EXPECT_TRUE(VyrTool::IsPointInTriangle({0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {0, 4, 0})) << "a vertex";
    EXPECT_TRUE(VyrTool::IsPointInTriangle({1, 1, 0}, {0, 0, 0}, {4, 0, 0}, {0, 4, 0}));
    EXPECT_FALSE(VyrTool::IsPointInTriangle({3, 3, 0}, {0, 0, 0}, {4, 0, 0}, {0, 4, 0}));
    // The three corners lie on the line y = x and enclose no area, so even a point on that line
    // counts as outside.
    EXPECT_FALSE(VyrTool::IsPointInTriangle({1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {2, 2, 0})) << "degenerate";
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(VyrTool::IsPositionInPoly(square, {0.5f, 0.5f}));
    EXPECT_FALSE(VyrTool::IsPositionInPoly(square, {1.5f, 0.5f}));
    EXPECT_FALSE(VyrTool::IsPositionInPoly({}, {0, 0}));

    // The point count is the input count times the smoothness: 2 * 2 = 4, spread evenly over x =
    // 0, 1, 2, 3 with both ends kept. A single point with smoothness 3 is repeated three times.
    const std::vector<Vector3> curve = VyrTool::ExchangeSmoothCurve({{0, 0, 0}, {3, 0, 0}}, 2.0f);
    // ASSERT and not EXPECT, because the loop below indexes four elements and must not run on a
    // shorter curve.
    ASSERT_EQ(curve.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(curve[static_cast<std::size_t>(i)].x, static_cast<float>(i), 1e-5f) << i;
    const std::vector<Vector3> one = VyrTool::ExchangeSmoothCurve({{2, 5, 1}}, 3.0f);
    ASSERT_EQ(one.size(), 3u);
    for (const Vector3& p : one) EXPECT_EQ(p, Vector3(2, 5, 1));
}

// A zero direction keeps the current angle but still adds the offset, so two calls with offset 10
// take 30 to 50. A real direction replaces the angle and does not build on it.
TEST_F(VyrToolTest, LookAtDirectionKeepsAngleForZeroDirection) {
    engine::Transform& t = Make("arrow")->transform();
    t.SetEulerAngles({0, 0, 30});
    VyrTool::LookAtDirection(t, {0, 0}, 10.0f);
    VyrTool::LookAtDirection(t, {0, 0}, 10.0f);
    EXPECT_NEAR(t.eulerAngles().z, 50.0f, 1e-3f) << "the offset adds up at every call";
    VyrTool::LookAtDirection(t, {1, 0});
    EXPECT_NEAR(t.eulerAngles().z, 270.0f, 1e-3f) << "-90 read back in [0, 360)";
}

TEST_F(VyrToolTest, NearestPathOfPolygon) {
    engine::SceneObject* o = Make("poly");
    o->transform().SetPosition({10, 0, 0});
    auto* poly = o->AddComponent<engine::PolygonShape2D>();
    poly->SetPaths({{{0, 0}, {1, 0}, {0, 1}}, {{5, 5}, {6, 5}, {5, 6}}});
    Vector2 nearest;
    // With the object at x = 10, the second path has world corners (15, 5), (16, 5) and (15, 6),
    // and the last is 0.2 from the query point. The path comes back in local coordinates but the
    // nearest point in world coordinates.
    const std::vector<Vector2> path = VyrTool::GetNearestPaths({15.2f, 6}, *poly, nearest);
    EXPECT_EQ(path.front(), Vector2(5, 5)) << "local points as stored";
    EXPECT_EQ(nearest, Vector2(15, 6));
    // With no path left the two overloads differ: the one without the out parameter returns an
    // empty optional, the one with it throws.
    poly->SetPaths({});
    EXPECT_FALSE(VyrTool::GetNearestPaths({0, 0}, *poly).has_value());
    EXPECT_THROW(VyrTool::GetNearestPaths({0, 0}, *poly, nearest), engine::ProgrammingError);
}

TEST_F(VyrToolTest, CameraConversions) {
    engine::Camera* cam = MainCamera();
    // The screen centre maps to the camera's x and y, and the result lies on the plane z = 0, not
    // at the camera's depth of -10.
    const Vector3 world = VyrTool::ScreenToWorldPos({960, 540});
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-6f);
    const Vector3 screen = VyrTool::WorldToScreenPos(world);
    EXPECT_NEAR(screen.x, 960.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 540.0f, 1e-2f);
    // The version without a camera argument must agree with the explicit one when given the main
    // camera.
    EXPECT_EQ(VyrTool::WorldToUIPosition({4, 1, 0}), VyrTool::WorldToScreenPos({4, 1, 0}, cam));
    // The width follows from the height and the screen's aspect: 1000 * 1920 / 1080 = 1777.8.
    const Vector2 px = VyrTool::GetCameraSizeInPixel(5.0f);
    EXPECT_NEAR(px.x, 1777.8f, 0.1f);
    EXPECT_NEAR(px.y, 1000.0f, 1e-3f);

    // Created before the failing call, since the error text is logged as part of that call.
    engine::LogCapture log;
    EXPECT_THROW(VyrTool::WorldToScreenPos({0, 0, 0}, nullptr), engine::ProgrammingError);
    EXPECT_TRUE(log.Contains("Camera can not be null"));
}

// The two masks share no layer, so the expected camera does not depend on the order in which
// cameras are searched. Layer 37 wraps to 37 - 32 = 5, and layer 9 is in neither mask.
TEST_F(VyrToolTest, FindCameraForLayer) {
    engine::Camera* mainCam = MainCamera();
    mainCam->SetCullingMask(1 << 3);
    auto* other = Make("ui cam")->AddComponent<engine::Camera>();
    other->SetCullingMask(1 << 5);
    EXPECT_EQ(VyrTool::FindCameraForLayer(3), mainCam);
    EXPECT_EQ(VyrTool::FindCameraForLayer(5), other);
    EXPECT_EQ(VyrTool::FindCameraForLayer(37), other) << "layer modulo 32";
    EXPECT_EQ(VyrTool::FindCameraForLayer(9), nullptr);
}

// Both boxes lie under the screen centre, the 3D one 5 units from the camera and the 2D one 10.
// Picking the 2D box therefore shows that its kind decides and not its distance. The mask -1 has
// every layer bit set.
TEST_F(VyrToolTest, PickByFingerPrefers2DAndListsBoth) {
    MainCamera();
    auto* box3d = Make("box3d")->AddComponent<engine::BoxShape3D>();
    box3d->transform().SetPosition({3, 2, -5});  // nearer to the camera than the 2D plane
    auto* box2d = Make("box2d")->AddComponent<engine::BoxShape2D>();
    box2d->transform().SetPosition({3, 2, 0});
    const Vector2 centre(960, 540);
    EXPECT_EQ(VyrTool::GetPickByFinger(centre, -1), &box2d->sceneObject());
    const std::vector<engine::SceneObject*> all = VyrTool::GetPicksByFinger(centre, -1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &box2d->sceneObject()) << "2D hits first";
    EXPECT_EQ(all[1], &box3d->sceneObject());
    // Disabling the 2D collider leaves only the 3D one to hit, which reaches the fallback.
    box2d->SetEnabled(false);
    EXPECT_EQ(VyrTool::GetPickByFinger(centre, -1), &box3d->sceneObject()) << "3D only when 2D finds nothing";
    // A null camera picks nothing here, whereas WorldToScreenPos throws for one.
    EXPECT_EQ(VyrTool::PickObject(centre, nullptr), nullptr);
}

// The box sits on layer 31 on purpose: an unknown name treated as layer -1 and wrapped modulo 32
// would select exactly that layer and pick the box.
TEST_F(VyrToolTest, UnknownLayerNamePicksNothing) {
    MainCamera();
    auto* box2d = Make("box2d")->AddComponent<engine::BoxShape2D>();
    box2d->transform().SetPosition({3, 2, 0});
    box2d->sceneObject().SetLayer(31);
    engine::LogCapture log;
    EXPECT_EQ(VyrTool::GetPickByFinger({960, 540}, "NoSuchLayer"), nullptr) << "not the mask of layer 31";
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
    // An empty name means no filter: -1 has all bits set, which is why the last check finds the
    // box even on layer 31.
    EXPECT_EQ(VyrTool::LayerMaskForName(""), -1);
    EXPECT_EQ(VyrTool::LayerMaskForName("UI"), 1 << 5);
    EXPECT_EQ(VyrTool::GetPickByFinger({960, 540}, ""), &box2d->sceneObject());
}

TEST(VyrToolMasks, LayerMaskEdges) {
    EXPECT_TRUE(VyrTool::IsInLayerMask(5, (1 << 5) | (1 << 8)));
    EXPECT_FALSE(VyrTool::IsInLayerMask(5, 1 << 8));
    // Layer 31 uses the sign bit, so this mask is a negative int; the shift is done on an unsigned
    // value to stay well defined.
    EXPECT_TRUE(VyrTool::IsInLayerMask(31, static_cast<int>(1u << 31)));
    // All 32 bits are set here, so wrapping 40 to layer 8 would wrongly report a match.
    EXPECT_FALSE(VyrTool::IsInLayerMask(40, -1)) << "no layer 40";
    EXPECT_TRUE(VyrTool::IsInLayerMask(5, std::string_view("UI")));
    EXPECT_FALSE(VyrTool::IsInLayerMask(-1, std::string_view("Nope"))) << "an unknown name matches no layer";
    // Adding a layer already present must change nothing; plain addition would carry 32 into 64.
    EXPECT_EQ(VyrTool::AddToLayerMask(1 << 5, 5), 1 << 5);
    EXPECT_EQ(VyrTool::AddToLayerMask(0, 3), 8);
    // Removing an absent layer must change nothing either; toggling the bit would switch layer 4
    // on.
    EXPECT_EQ(VyrTool::RemoveFromLayerMask(1 << 5, 4), 1 << 5);
    EXPECT_EQ(VyrTool::RemoveFromLayerMask(0b1100, 3), 0b0100);
}

TEST(VyrToolBounds, Combine) {
    EXPECT_EQ(VyrTool::CombineBounds({}), engine::Bounds());
    const engine::Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(VyrTool::CombineBounds({a}), a);
    // The boxes span x from -1 to 1 and from 3 to 5, so together they reach from -1 to 5: centre
    // 2, size 6.
    const engine::Bounds both = VyrTool::CombineBounds({a, engine::Bounds({4, 0, 0}, {2, 2, 2})});
    EXPECT_EQ(both.center, Vector3(2, 0, 0));
    EXPECT_EQ(both.size(), Vector3(6, 2, 2));
}

TEST_F(VyrToolTest, RendersBoundsOfCollidersAndNothing) {
    engine::SceneObject* root = Make("root");
    EXPECT_EQ(VyrTool::GetRendersBounds(&root->transform(), false), engine::Bounds());
    auto* box = Make("child", &root->transform())->AddComponent<engine::BoxShape2D>();
    box->SetSize({2, 2});
    box->transform().SetPosition({5, 0, 0});
    // The child spans x from 4 to 6. A result that also took in the root's origin would reach from
    // 0 to 6 and have size 6, so this shows that an object without a shape adds nothing.
    const engine::Bounds b = VyrTool::GetRendersBounds(&root->transform(), false);
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
}

// Bit positions count from 1: 4 is binary 100, so position 3 is set and position 2 is not. BitDel
// clears position 2 of 111, which leaves 101, or 5.
TEST(VyrToolValues, BitsMasksAndPadding) {
    EXPECT_TRUE(VyrTool::BitCheck(4, 3));
    EXPECT_FALSE(VyrTool::BitCheck(4, 2));
    EXPECT_TRUE(VyrTool::BitCheck(static_cast<int>(1u << 31), 0)) << "position 0 tests bit 31";
    EXPECT_EQ(VyrTool::BitAdd(0, 1), 1);
    EXPECT_EQ(VyrTool::BitDel(7, 2), 5);
    // All bits of the value must be in the mask: 10 is binary 1010 and holds 2, but 6 also needs
    // the bit worth 4. Zero needs no bit and so passes.
    EXPECT_TRUE(VyrTool::IsValueInMask(10, 2));
    EXPECT_FALSE(VyrTool::IsValueInMask(10, 6));
    EXPECT_TRUE(VyrTool::IsValueInMask(10, 0));
    // Here the value is a bit index, not a bit pattern: 1 << 3 = 8 is part of 10, while 1 << 2 = 4
    // is not.
    EXPECT_TRUE(VyrTool::IsEnumValueInMask(10, 3));
    EXPECT_FALSE(VyrTool::IsEnumValueInMask(10, 2));
    EXPECT_EQ(VyrTool::FillZero(7, 2), "07");
    EXPECT_EQ(VyrTool::FillZero(123, 2), "123");
    // Padding works on the finished text, so the zero goes in front of the minus sign.
    EXPECT_EQ(VyrTool::FillZero(-5, 3), "0-5");
}

TEST(VyrToolValues, RandomAndPaging) {
    EXPECT_EQ(VyrTool::RandomRange(3, 3), 3);
    // The same seed must give the same draw, which lets callers repeat a result.
    EXPECT_EQ(VyrTool::RandomRange(0, 1000, 42), VyrTool::RandomRange(0, 1000, 42));
    EXPECT_EQ(VyrTool::RandomRange(0.0f, 5.0f, 7), VyrTool::RandomRange(0.0f, 5.0f, 7));
    // The upper bound is excluded for ints and floats alike: RandomRange(2, 5) may give 2, 3 or 4.
    // Fixed seeds keep a failure repeatable.
    for (int seed = 1; seed < 50; ++seed) {
        const int v = VyrTool::RandomRange(2, 5, seed);
        EXPECT_TRUE(v >= 2 && v < 5) << v;
        const float f = VyrTool::RandomRange(1.0f, 2.0f, seed);
        EXPECT_TRUE(f >= 1.0f && f < 2.0f) << f;
    }
    // Only a reversed range is an error; equal bounds simply return that bound.
    EXPECT_THROW(VyrTool::RandomRange(5, 3), engine::ProgrammingError);

    const std::vector<int> three = {10, 20, 30};
    EXPECT_EQ(VyrTool::GetValueFromArray(three, 2), 30);
    // Pointer elements make a missing value visible as nullptr, both past the end and at a
    // negative index.
    const std::vector<const char*> names = {"a", "b", "c"};
    EXPECT_EQ(VyrTool::GetValueFromArray(names, 3), nullptr);
    EXPECT_EQ(VyrTool::GetValueFromArray(names, -1), nullptr);
    EXPECT_EQ(VyrTool::GetRandomValueFromList<const char*>(nullptr), nullptr);
    const std::vector<const char*> empty;
    EXPECT_EQ(VyrTool::GetRandomValueFromList(&empty), nullptr);
    EXPECT_EQ(VyrTool::GetRandomValueFromList(&names, 9), VyrTool::GetRandomValueFromList(&names, 9));
    const std::vector<engine::Any> untyped = {engine::Any(nullptr)};
    EXPECT_EQ(VyrTool::GetRandomValueFromIList<std::string>(&untyped), "") << "a null element";
    const std::vector<engine::Any> texts = {engine::Any(std::string("x"))};
    EXPECT_EQ(VyrTool::GetRandomValueFromIList<std::string>(&texts, 3), "x");
    // A null element yields the default value, but an element holding another type throws, so a
    // wrong type argument does not pass unnoticed.
    EXPECT_THROW(VyrTool::GetRandomValueFromIList<int>(&texts), engine::ProgrammingError) << "another type";
    // Asking for 5 of 3 elements gives 3, since an element is not drawn twice.
    const std::vector<int> drawn = VyrTool::GetRandomValuesFromList(three, 5);
    EXPECT_EQ(drawn.size(), 3u) << "without replacement";
    EXPECT_TRUE(VyrTool::GetRandomValuesFromList(three, 0).empty());

    std::vector<int> items(25);
    for (int i = 0; i < 25; ++i) items[static_cast<std::size_t>(i)] = i;
    // A null list counts as one page but an empty one as none. For 25 items with 10 to a page, the
    // last partial page counts, which makes 3.
    EXPECT_EQ(VyrTool::GetListPageCount<int>(nullptr, 10), 1);
    EXPECT_EQ(VyrTool::GetListPageCount(&items, 10), 3);
    const std::vector<int> none;
    EXPECT_EQ(VyrTool::GetListPageCount(&none, 10), 0);
    // Pages count from 0, so page 2 starts at item 20 and holds the 5 that remain. Page 3 would
    // start at 30, past the end, and is empty, while a negative page reads as the first.
    const std::vector<int> page2 = VyrTool::GetListFromPage(&items, 2, 10);
    ASSERT_EQ(page2.size(), 5u);
    EXPECT_EQ(page2.front(), 20);
    EXPECT_EQ(page2.back(), 24);
    EXPECT_TRUE(VyrTool::GetListFromPage(&items, 3, 10).empty());
    EXPECT_TRUE(VyrTool::GetListFromPage(&items, 7, 10).empty());
    EXPECT_EQ(VyrTool::GetListFromPage(&items, -1, 10).front(), 0);
    EXPECT_THROW(VyrTool::GetListPageCount(&items, 0), engine::ProgrammingError);
    EXPECT_THROW(VyrTool::GetListFromPage<int>(nullptr, 0, 10), engine::ProgrammingError);
}

TEST(VyrToolTime, SecondsToTime) {
    struct Case {
        float seconds;
        bool ceil;
        int hour, minute;
    };
    // With ceil set, a started minute counts as whole and may carry into the hour: 3599 s is 59
    // min 59 s, which becomes 60 min and so 1 h 0 min. Negative times count as zero.
    const Case cases[] = {{-5, false, 0, 0}, {3599, false, 0, 59}, {3599, true, 1, 0}, {61, false, 0, 1},
                          {61, true, 0, 2},  {7265, false, 2, 1}};
    for (const auto& c : cases) {
        // Starting from -1, which is no valid result, shows up a call that leaves an output
        // unwritten.
        int h = -1, m = -1;
        VyrTool::SecondsToTime(c.seconds, c.ceil, h, m);
        EXPECT_EQ(h, c.hour) << c.seconds << (c.ceil ? " ceil" : "");
        EXPECT_EQ(m, c.minute) << c.seconds << (c.ceil ? " ceil" : "");
    }
    int h = -1, m = -1, s = -1;
    // 7265 = 2 * 3600 + 1 * 60 + 5.
    VyrTool::SecondsToTime(7265.0f, h, m, s);
    EXPECT_EQ(std::tie(h, m, s), std::make_tuple(2, 1, 5));
    VyrTool::SecondsToTime(-5.0f, h, m, s);
    EXPECT_EQ(std::tie(h, m, s), std::make_tuple(0, 0, 0));
}

TEST(VyrToolTime, TimeStampAndStopwatch) {
    engine::LocalDateTime d;
    d.year = 1970;
    d.day = 2;
    d.hour = 1;
    d.millisecond = 500;
    // The stamp counts seconds from the start of 1970: one full day, one hour and 500 ms.
    EXPECT_DOUBLE_EQ(VyrTool::GetTimeStamp(d), 86400.0 + 3600.0 + 0.5);

    // A fixed clock moves only through Advance, so the logged times are exact and do not depend on
    // the machine.
    engine::LocalClock::SetFixedLocal(2026, 1, 1, 12, 0, 0);
    engine::LogCapture log;
    VyrTool::TimeTool::BeginCountTime("start");
    engine::LocalClock::Advance(1.25);
    VyrTool::TimeTool::EndCountTime("load");
    engine::LocalClock::Advance(2.0);
    // Gives 2.000 and not 3.250, because the previous EndCountTime moved the start forward.
    VyrTool::TimeTool::EndCountTime("next");
    // Needed by hand, as a plain TEST does not run the fixture's TearDown.
    engine::LocalClock::ClearFixed();
    EXPECT_TRUE(log.Contains("start"));
    EXPECT_TRUE(log.Contains("load 1.250s"));
    EXPECT_TRUE(log.Contains("next 2.000s")) << "the end starts the next measurement";
}

TEST(VyrToolText, RemoveRichTags) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A pair goes only if the closing tag names the opening one and no white space lies between or
    // inside them; a value such as "=#ff0000" is not part of the name. Once a pair is found,
    // identical tags elsewhere go too, which is why the lone "</b>" disappears and leaves two
    // spaces.
    const Case cases[] = {
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"plain text", "plain text"},
        {"<color=#ff0000>red</color>!", "red!"},
        {"<b>two words</b>", "<b>two words</b>"},         // white space blocks the pair
        {"<b>a</b>,<b>c</b>", "a,c"},                      // no text lost between two pairs
        {"<b>x</b> and </b> alone", "x and  alone"},        // every identical tag goes
        {"<b>open only", "<b>open only"},                  // unpaired stays
        {"<size=20 >a</size>", "<size=20 >a</size>"},      // white space in the opening tag
        {"<i>a</i> <i>b</i>", "a b"},                      // a name closed twice
        {"x</b>y", "x</b>y"},                              // closing tag alone
        // Unicode white space blocks a pair as ASCII white space does.
        {"<b>两\u3000字</b>", "<b>两\u3000字</b>"},             // ideographic space
        {"<b>a\u00a0b</b>", "<b>a\u00a0b</b>"},                // no-break space
        {"<size=\u300020>a</size>", "<size=\u300020>a</size>"},  // in the opening tag
        {"<b>\u5b57</b>", "\u5b57"},                           // other letters do not
    };
    for (const auto& c : cases) EXPECT_EQ(VyrTool::RemoveRichTags(c.in), c.out) << c.in;
}

TEST_F(VyrToolTest, HierarchyNames) {
    engine::SceneObject* a = Make("A");
    engine::SceneObject* b = Make("B", &a->transform());
    engine::SceneObject* c = Make("C", &b->transform());
    // GetHierarchy joins from the topmost parent with backslashes. GetUIHierarchy uses "/" and
    // leaves out the given root; with a null root it gives the full path.
    EXPECT_EQ(VyrTool::GetHierarchy(c), "A\\B\\C");
    EXPECT_EQ(VyrTool::GetUIHierarchy(c, a), "B/C");
    EXPECT_EQ(VyrTool::GetUIHierarchy(b, a), "B");
    EXPECT_EQ(VyrTool::GetUIHierarchy(c, nullptr), "A/B/C");
    EXPECT_EQ(VyrTool::GetHierarchy(nullptr), "");
    // The object must lie below the given root: A is above C, so no path exists and the call
    // throws.
    EXPECT_THROW(VyrTool::GetUIHierarchy(a, c), engine::ProgrammingError);
    EXPECT_TRUE(VyrTool::IsChild(&a->transform(), &c->transform()));
    // An object counts as its own child here.
    EXPECT_TRUE(VyrTool::IsChild(&c->transform(), &c->transform()));
    EXPECT_FALSE(VyrTool::IsChild(&c->transform(), &a->transform()));
    EXPECT_FALSE(VyrTool::IsChild(nullptr, &a->transform()));
    EXPECT_EQ(VyrTool::GetFuncName(nullptr, "x"), "<null>");
    EXPECT_EQ(VyrTool::GetFuncName(&a->transform(), "Run"), "engine.Transform/Run");
}

TEST_F(VyrToolTest, SetActiveCompatibilityMode) {
    engine::SceneObject* root = Make("root");
    engine::SceneObject* k1 = Make("k1", &root->transform());
    engine::SceneObject* k2 = Make("k2", &root->transform());
    engine::SceneObject* g1 = Make("g1", &k1->transform());
    // The root is switched off along with its descendants, so the next call meets a subtree with
    // nothing active in it.
    for (auto* o : {root, k1, k2, g1}) o->SetActive(false);
    VyrTool::SetActive(root, true);
    EXPECT_TRUE(k1->activeSelf() && k2->activeSelf() && g1->activeSelf()) << "all inactive: all switched on";

    // k2 stays active, and that one active child is enough to keep SetActive from touching the
    // others. g1 is switched off as well for the grandchild check further down.
    k1->SetActive(false);
    g1->SetActive(false);
    root->SetActive(false);
    VyrTool::SetActive(root, true);
    EXPECT_FALSE(k1->activeSelf()) << "one child active: children left as they are";
    EXPECT_TRUE(k2->activeSelf());

    // Reaches direct children only: k1 comes on, while g1 below it keeps its own state.
    VyrTool::SetActiveChildren(root, true);
    EXPECT_TRUE(k1->activeSelf());
    EXPECT_FALSE(g1->activeSelf()) << "grandchildren untouched";
    VyrTool::SetActive(nullptr, true);  // nothing happens
}

TEST_F(VyrToolTest, CleanChildrenDetachesAtOnce) {
    engine::SceneObject* root = Make("root");
    for (int i = 0; i < 3; ++i) Make("c" + std::to_string(i), &root->transform());
    // Must be taken before the cleaning, while the child can still be reached through its parent.
    // A Ref can be tested after the object is destroyed, which a raw pointer cannot.
    engine::Ref<engine::SceneObject> first(root->transform().GetChild(0)->sceneObject());
    VyrTool::CleanChildren(&root->transform());
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_TRUE(first) << "destroyed at the end of the frame";
    // The children are detached at once but live until the frame ends, so one frame must pass
    // before the Ref turns empty.
    Step();
    EXPECT_FALSE(first);
}

TEST_F(VyrToolTest, InstanceCopiesLocalPose) {
    engine::SceneObject* parent = Make("parent");
    // The offset tells local from world: keeping the template's world position would give a local
    // x of 1 - 100 = -99 instead of 1.
    parent->transform().SetPosition({100, 0, 0});
    engine::SceneObject* templ = Make("templ");
    templ->transform().SetLocalPosition({1, 2, 3});
    templ->transform().SetLocalScale({2, 2, 2});
    engine::SceneObject* copy = VyrTool::Instance(templ, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(VyrToolTest, ColliderTriggerAndCounter) {
    engine::SceneObject* root = Make("root");
    auto* own = root->AddComponent<engine::BoxShape2D>();
    auto* child = Make("child", &root->transform())->AddComponent<engine::BoxShape2D>();
    // Without the third argument only the object's own collider changes; passing true includes the
    // children. An object with no collider throws.
    VyrTool::SetColliderTrigger(root, true);
    EXPECT_TRUE(own->isTrigger());
    EXPECT_FALSE(child->isTrigger());
    VyrTool::SetColliderTrigger(root, true, true);
    EXPECT_TRUE(child->isTrigger());
    EXPECT_THROW(VyrTool::SetColliderTrigger(Make("bare"), true), engine::ProgrammingError);

    VyrCounter counter;
    // An exit at zero must not go below it. If it did, the count would run -1, 0, 1, 0 and the
    // check after the next exit would fail instead of seeing 1.
    counter.ExitOnce();
    EXPECT_FALSE(counter.HasCounter());
    counter.EnterOnce();
    counter.EnterOnce();
    counter.ExitOnce();
    EXPECT_TRUE(counter.HasCounter());
    counter.ExitOnce();
    EXPECT_FALSE(counter.HasCounter());
}

TEST_F(VyrToolTest, ProcessCommandPassesArgumentsWithoutShell) {
    engine::testing::TempFolder folder;
    const std::string marker = (folder.Path() / "marker").string();
    // With a shell, ";" would run a second command that creates the marker.
    VyrTool::ProcessCommand("/bin/echo", "hello; touch " + marker, true);
    // The call above waits for the program to end, so a marker made by it would already be on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(marker));

    // Doubles as the sign that the handler has not run, since a normal exit gives a code from 0 to
    // 255.
    int exitCode = -1;
    // The argument text is split at white space with no regard for quotes, so the shell script has
    // to be the single word "exit".
    VyrTool::ProcessCommand("/bin/sh", "-c exit", folder.Path().string(), false,
                            [&](int code) { exitCode = code; });
    EXPECT_EQ(exitCode, -1) << "the handler waits for the exit";
    // Each Step lets the exit watcher poll once. The limit of 200 rounds makes a handler that
    // never runs a failed check and not an endless loop.
    for (int i = 0; i < 200 && exitCode < 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(exitCode, 0) << "the handler runs on the main thread after the exit";

    engine::LogCapture log;
    VyrTool::ProcessCommand("/no/such/program", "x", true);
    // A program that cannot be started is reported in the log only; the call returns without
    // throwing.
    EXPECT_TRUE(log.Contains("cannot start /no/such/program"));
}

TEST(VyrToolReflection, CopyFieldsByNameAndType) {
    tooltest::SourceRecord from{7, "door", 2.5f};
    tooltest::TargetRecord to;
    // The target comes first and the source second.
    VyrTool::CopyFields(to, from);
    EXPECT_EQ(to.id, 7);
    EXPECT_EQ(to.name, "door");
    EXPECT_EQ(to.value, 99) << "a field of another type is not copied";
    EXPECT_TRUE(to.flag) << "fields the source lacks stay";
}

// Of the five calls made on the objects, only the first message may arrive; a missing method, an
// unknown object name and an inactive object are each passed over without an error.
TEST_F(VyrToolTest, SendMessageByObjectName) {
    engine::SceneObject* o = Make("Target");
    auto* receiver = o->AddComponent<tooltest::Receiver>();
    VyrTool::SendMessageToObject("Target", "Receive", "hello");
    VyrTool::SendMessageToObject("Target", "NoSuchMethod", "x");  // no receiver required
    VyrTool::SendMessageToObject("Nobody", "Receive", "lost");
    o->SetActive(false);
    VyrTool::SendMessageToObject("Target", "Receive", "inactive");
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"hello"}));
}

TEST_F(VyrToolTest, TouchedUiLooksAtTheTopmostResultOnly) {
    world().CreateObject("events")->AddComponent<engine::UiEventSystem>();
    engine::Canvas* canvas = engine::testing::MakeOverlayCanvas();
    // Both images are centred on (960, 540). The large one reaches 200 pixels to each side and the
    // small one 25, so a point 100 to the right meets only the large one, and (5, 5) meets
    // neither.
    engine::Image* bottom = engine::testing::MakeImage("Bottom", *canvas, {0, 0}, {400, 400});
    engine::Image* top = engine::testing::MakeImage("Top", *canvas, {0, 0}, {50, 50});
    bottom->sceneObject().SetLayer(5);
    top->sceneObject().SetLayer(0);
    const Vector2 centre(960, 540);
    EXPECT_EQ(VyrTool::PickObjectUI(centre), &top->sceneObject());
    EXPECT_FALSE(VyrTool::IsTouchedUI(centre)) << "topmost is on another layer";
    EXPECT_TRUE(VyrTool::IsTouchedUI({960 + 100, 540})) << "only the UI-layer image there";
    // Moving the top image to layer 5 changes the answer at the centre, though the bottom image
    // was on that layer all along.
    top->sceneObject().SetLayer(5);
    EXPECT_TRUE(VyrTool::IsTouchedUI(centre));
    EXPECT_EQ(VyrTool::PickObjectUI({5, 5}), nullptr);
}

TEST_F(VyrToolTest, ScreenshotOfARectangle) {
    engine::Camera* cam = MainCamera();
    cam->SetClearColor(engine::Color(1, 0, 0, 1));
    // The width is cut to 20, which covers screen columns 1910 to 1929. The screen ends at 1919,
    // so output columns 0 to 9 show the red clear colour and 10 to 19 stay black.
    const auto shot = VyrTool::CaptureScreenshot(engine::Rect(1910, 10, 20.7f, 5));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 20);
    EXPECT_EQ(shot->height(), 5);
    EXPECT_EQ(shot->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel(0, 0).r, 255);
    EXPECT_EQ(shot->GetPixel(15, 0).r, 0) << "beyond the screen edge";
    EXPECT_EQ(VyrTool::CaptureScreenshot(engine::Rect(0, 0, 0.5f, 10)), nullptr);
    EXPECT_FALSE(VyrTool::GetCurrentStack().empty());
}

TEST(VyrToolSystem, ClipboardAndBrowser) {
    // Clipboard state is shared by the whole process, so it is reset on both sides of the check.
    engine::Clipboard::ResetForTests();
    std::string seen;
    // The handler refers to the local variable, so it must not be called once this test has
    // returned.
    engine::Clipboard::SetHandler([&](const std::string& t) { seen = t; });
    VyrTool::CopyToClipboard("code 42");
    EXPECT_EQ(engine::Clipboard::GetText(), "code 42");
    EXPECT_EQ(seen, "code 42");
    engine::Clipboard::ResetForTests();
    engine::Application::ResetForTests();
    VyrTool::OpenURL("https://example.org/help");
    // ASSERT guards the index below, which needs at least one recorded address.
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedURLs()[0], "https://example.org/help");
    engine::Application::ResetForTests();
}

}  // namespace
}  // namespace VyrGame
