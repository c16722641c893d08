// The general utility functions: wrapping, scaling, random edges, colour
// statistics, triangulation, texture coordinates, the stopwatch, type
// lookups and the drag-to-pan component.

#include "framework_data/util/game_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/math/random.h"
#include "engine/platform/local_clock.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/util/drag_ui_controller.h"
#include "framework_data/util/game_utils_color_tool.h"
#include "framework_data/util/game_utils_graphical.h"
#include "framework_data/util/game_utils_random.h"
#include "framework_data/util/game_utils_ta.h"
#include "framework_data/util/game_utils_time_tool.h"
#include "framework_data/util/game_utils_type_info.h"

namespace game_utils_test {

// The values are declared out of numeric order, so a list sorted by value can be told from one in
// declaration order.
enum class Level { High = 5, Low = -2, Mid = 1 };

struct Animal {
    virtual ~Animal() = default;
    std::string name;
    int legs = 4;
};
// Adds one field of its own to the inherited ones, so lookups and copies must cover both the type
// and its base.
struct Bird : Animal {
    float wingspan = 0.5f;
};
// A second subtype that is no Bird, used for the subtype list and for a copy that must fail.
struct Lizard : Animal {};

}  // namespace game_utils_test

// Registered as High, Low, Mid, the order of declaration; the enum test expects Low, Mid, High all
// the same.
ENGINE_REFLECT_ENUM(game_utils_test::Level, "GameUtilsTest.Level") {
    t.Value("High", game_utils_test::Level::High);
    t.Value("Low", game_utils_test::Level::Low);
    t.Value("Mid", game_utils_test::Level::Mid);
}
ENGINE_REFLECT(game_utils_test::Animal, "GameUtilsTest.Animal") {
    t.Field("name", &game_utils_test::Animal::name);
    t.Field("legs", &game_utils_test::Animal::legs);
}
ENGINE_REFLECT(game_utils_test::Bird, "GameUtilsTest.Bird") {
    // The base link is what makes "name" and "legs" reachable through Bird's type info and Bird a
    // subtype of Animal.
    t.Base<game_utils_test::Animal>();
    t.Field("wingspan", &game_utils_test::Bird::wingspan);
}
ENGINE_REFLECT(game_utils_test::Lizard, "GameUtilsTest.Lizard") {
    t.Base<game_utils_test::Animal>();
}

namespace VyrGame {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

TEST(GameUtilsTest, IndexWrapping) {
    struct Case {
        int i, max, expected;
    };
    // Here max is exclusive: 23 wraps to 3, and -11 leaves -1, which becomes 9. A max of zero or
    // less gives 0 instead of dividing by it.
    for (const Case& c : {Case{-1, 10, 9}, {10, 10, 0}, {23, 10, 3}, {-11, 10, 9}, {5, 0, 0}, {5, -2, 0}, {0, 1, 0}})
        EXPECT_EQ(GameUtils::LoopIndex(c.i, c.max), c.expected) << c.i << " / " << c.max;

    struct RangeCase {
        int i, min, max, expected;
    };
    // With a minimum, both ends are allowed results and the period is max - min, not one more. For
    // 0..9 that is 9: 10 becomes 1, -1 becomes 8, 30 - 27 = 3 and -20 + 27 = 7, while 0 and 9
    // stay. When min equals max, the result is that value.
    for (const RangeCase& c : {RangeCase{10, 0, 9, 1}, {-1, 0, 9, 8}, {9, 0, 9, 9}, {0, 0, 9, 0}, {30, 0, 9, 3},
                               {-20, 0, 9, 7}, {4, 5, 5, 5}})
        EXPECT_EQ(GameUtils::LoopIndex(c.i, c.min, c.max), c.expected) << c.i << " in " << c.min << ".." << c.max;

    EXPECT_FLOAT_EQ(GameUtils::LoopIndex(-1.0f, 10.0f), 9.0f);
    EXPECT_FLOAT_EQ(GameUtils::LoopIndex(23.5f, 10.0f), 3.5f);
    EXPECT_FLOAT_EQ(GameUtils::LoopIndex(5.0f, 0.0f), 0.0f);
    // The float forms follow the same rules: 10 - 9 = 1, and -1.5 + 9 = 7.5.
    EXPECT_FLOAT_EQ(GameUtils::LoopIndex(10.0f, 0.0f, 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(GameUtils::LoopIndex(-1.5f, 0.0f, 9.0f), 7.5f);
}

TEST(GameUtilsTest, ScalingAndRemapping) {
    int x = 100, y = 75;
    // The box is changed in place and keeps its proportions: 75 * 50 / 100 = 37.5, cut to 37 for
    // integers. The float form below keeps the 37.5.
    GameUtils::ChangeBoxSizeByXSize(50, x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 37);
    float fx = 100.0f, fy = 75.0f;
    GameUtils::ChangeBoxSizeByXSize(50.0f, fx, fy);
    EXPECT_FLOAT_EQ(fx, 50.0f);
    EXPECT_FLOAT_EQ(fy, 37.5f);
    int sx = 100, sy = 75;
    // Scaling by height gives 100 * 50 / 75 = 66.67, cut to 66. The float form also yields 66
    // here, unlike the one that scales by width.
    GameUtils::ChangeBoxSizeByYSize(50, sx, sy);
    EXPECT_EQ(sx, 66);
    EXPECT_EQ(sy, 50);
    float gx = 100.0f, gy = 75.0f;
    GameUtils::ChangeBoxSizeByYSize(50.0f, gx, gy);
    EXPECT_FLOAT_EQ(gx, 66.0f) << "the float form truncates too";
    EXPECT_FLOAT_EQ(gy, 50.0f);

    EXPECT_FLOAT_EQ(GameUtils::Remap(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(GameUtils::ZeroToOneExtendValue(1.0f, 10, 5.0f), 1.25f);
    // Each axis is limited on its own: -5 rises to 0, 5 is inside 0..10, and 50 drops to 20.
    const Vector3 clamped = GameUtils::Clamp(Vector3(-5.0f, 5.0f, 50.0f), Vector3(0, 0, 0), Vector3(1, 10, 20));
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_EQ(clamped.y, 5.0f);
    EXPECT_EQ(clamped.z, 20.0f);
}

TEST(GameUtilsTest, RandomEdgePointsLieOnTheEdges) {
    // A fixed seed makes the draws, and so the set of edges seen, the same on each run.
    engine::Random::InitState(17);
    std::set<int> edges;
    for (int i = 0; i < 200; ++i) {
        // The z range is empty, so z must come out as exactly 0. Exact comparison is also fine for
        // the edges, because the fixed coordinate is copied from the box and not calculated.
        const Vector3 p = GameUtils::Random::RangeEdge(Vector3(0, 0, 0), Vector3(10, 5, 0));
        const bool onX = p.x == 0.0f || p.x == 10.0f;
        const bool onY = p.y == 0.0f || p.y == 5.0f;
        EXPECT_TRUE(onX || onY) << p.x << ", " << p.y;
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 10.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 5.0f);
        EXPECT_EQ(p.z, 0.0f);
        // Sorts the point into top, bottom, left or right. The tests run in that order, so a
        // corner counts as top or bottom.
        edges.insert(p.y == 5.0f ? 0 : p.y == 0.0f ? 1 : p.x == 0.0f ? 2 : 3);
    }
    EXPECT_EQ(edges.size(), 4u) << "every edge comes up";
    for (int i = 0; i < 50; ++i) {
        // The upper bound is exclusive for integers: 3, 4 and 5 are possible.
        const int r = GameUtils::Random::Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
    }
    // An empty list gives a default value, 0 for int, so callers can't tell it from a real 0 in
    // the list.
    EXPECT_EQ(GameUtils::GetRandomItem(std::vector<int>{}), 0);
    EXPECT_EQ(GameUtils::GetRandomItem(std::vector<int>{42}), 42);
}

TEST(GameUtilsTest, DominantAndAverageColours) {
    const std::vector<Color> colours = {
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f},  // grey: never counts
        {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 1.0f, 1.0f},
    };
    std::vector<ColorWeight> weights;
    // Blue occurs three times and red twice, so blue wins. The weights are these counts, heaviest
    // first, and grey has no entry among them.
    const std::optional<Color> heavy =
        GameUtils::ColorTool::GetCollectHeavyColors(colours, 1.0f, Color(0, 0, 0, 0), 0.1f, &weights);
    ASSERT_TRUE(heavy.has_value());
    EXPECT_EQ(*heavy, Color(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_EQ(weights[0].weight, 3.0f);
    EXPECT_EQ(weights[1].weight, 2.0f);

    // A cut-out that excludes the blues leaves the reds.
    EXPECT_EQ(GameUtils::ColorTool::GetCollectHeavyColors(colours, 1.0f, Color(0.5f, 0, 0, 0), 0.1f),
              Color(1.0f, 0.0f, 0.0f, 1.0f));

    engine::LogCapture log;
    // A list of greys alone leaves no candidate: the result is empty and an error is logged.
    const std::vector<Color> greys{{0.2f, 0.2f, 0.2f, 1.0f}};
    EXPECT_FALSE(GameUtils::ColorTool::GetCollectHeavy(greys, 0.1f, 1.0f).has_value());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "不存在该颜色,需要调整参数"));

    // The alpha comes from the argument. Averaging the inputs' own alphas, 1 and 0, would give 0.5
    // and not 0.25.
    const Color average = GameUtils::ColorTool::GetAverageColor(
        std::vector<Color>{{1.0f, 0.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.5f, 0.0f}}, 0.25f);
    EXPECT_EQ(average, Color(0.5f, 0.5f, 0.5f, 0.25f));
}

// Twice the signed area of the triangle (positive counter-clockwise).
float Cross(const std::vector<Vector2>& p, int a, int b, int c) {
    // For (0,0), (1,0), (1,1) this is 1 * 1 - 0 * 1 = 1, twice the triangle's area of 0.5;
    // swapping two corners flips the sign.
    return (p[static_cast<std::size_t>(b)].x - p[static_cast<std::size_t>(a)].x) *
               (p[static_cast<std::size_t>(c)].y - p[static_cast<std::size_t>(a)].y) -
           (p[static_cast<std::size_t>(b)].y - p[static_cast<std::size_t>(a)].y) *
               (p[static_cast<std::size_t>(c)].x - p[static_cast<std::size_t>(a)].x);
}

TEST(GameUtilsTest, TriangulationOfEitherWinding) {
    // The same unit square in both directions. The triangles must run clockwise for either input,
    // so the triangulator can't just keep the input's direction.
    const std::vector<Vector2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vector2> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto* square : {&ccw, &cw}) {
        const GameUtils::Graphical::Triangulator triangulator(*square);
        const std::vector<int> indices = triangulator.Triangulate();
        // A polygon of n points splits into n - 2 triangles: two for the square, so six indices.
        ASSERT_EQ(indices.size(), 6u);
        float area = 0.0f;
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const float cross = Cross(*square, indices[t], indices[t + 1], indices[t + 2]);
            EXPECT_LT(cross, 0.0f) << "every triangle runs clockwise";
            // The cross product is negative for clockwise triangles and twice the area, so the
            // absolute value is halved before summing.
            area += std::fabs(cross) / 2.0f;
        }
        EXPECT_FLOAT_EQ(area, 1.0f);
    }
    // Area keeps its sign, which tells the winding: positive for counter-clockwise, negative for
    // clockwise.
    EXPECT_FLOAT_EQ(GameUtils::Graphical::Triangulator(ccw).Area(), 1.0f);
    EXPECT_FLOAT_EQ(GameUtils::Graphical::Triangulator(cw).Area(), -1.0f);

    // A concave polygon (an L) still covers its whole area.
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Six points give four triangles, so twelve indices. The L is a 2 x 2 square without one unit
    // square, area 3; a triangle across the notch would push the sum above that.
    const std::vector<int> li = GameUtils::Graphical::Triangulator(l).Triangulate();
    ASSERT_EQ(li.size(), 12u);
    float lArea = 0.0f;
    for (std::size_t t = 0; t < li.size(); t += 3) lArea += std::fabs(Cross(l, li[t], li[t + 1], li[t + 2])) / 2.0f;
    EXPECT_FLOAT_EQ(lArea, 3.0f);

    // Too few points, or all on one line: nothing, and no hang.
    EXPECT_TRUE(GameUtils::Graphical::Triangulator(std::vector<Vector2>{{0, 0}, {1, 1}}).Triangulate().empty());
    // Four points on one line enclose no area, so no triangle can be cut off; the search has to
    // give up instead of trying again.
    EXPECT_TRUE(
        GameUtils::Graphical::Triangulator(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}).Triangulate().empty());
}

TEST(GameUtilsTest, AutomaticTextureCoordinates) {
    // The bounds are x from -1 to 3 and y from 2 to 6, so both extents are 4. The third vertex
    // gets (1 + 1) / 4 = 0.5 and (6 - 2) / 4 = 1. The z of 5 has no influence.
    const std::vector<Vector3> vertices{{-1, 2, 0}, {3, 2, 5}, {1, 6, 0}};
    const std::vector<Vector2> uv = GameUtils::TA::GetAutoUV(vertices);
    ASSERT_EQ(uv.size(), 3u);
    EXPECT_FLOAT_EQ(uv[0].x, 0.0f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.0f);
    EXPECT_FLOAT_EQ(uv[1].x, 1.0f);
    EXPECT_FLOAT_EQ(uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(uv[2].y, 1.0f);
    EXPECT_TRUE(GameUtils::TA::GetAutoUV(std::vector<Vector3>{}).empty());
}

TEST(GameUtilsTest, StopwatchLinesInTheLog) {
    // A fixed clock that is moved by hand makes the elapsed times exact, whatever the speed of the
    // machine.
    engine::LocalClock::SetFixedLocal(2024, 5, 1, 12, 0, 0);
    engine::LogCapture log;
    GameUtils::TimeTool::BeginCountTime("start");
    engine::LocalClock::Advance(1.25);
    GameUtils::TimeTool::EndCountTime("load");
    engine::LocalClock::Advance(1.0);
    GameUtils::TimeTool::EndCountTime("again");
    // An empty label logs nothing, which is why four stopwatch calls leave three entries.
    GameUtils::TimeTool::BeginCountTime("");
    // Released before the checks: a failing ASSERT returns from the test at once and would leave
    // the clock fixed for later tests.
    engine::LocalClock::ClearFixed();
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, "start");
    EXPECT_EQ(log.Entries()[1].text, "load 1.250s");
    // Both ends are measured from the same start: 1.25 + 1.0 = 2.25 seconds.
    EXPECT_EQ(log.Entries()[2].text, "again 2.250s") << "ending does not restart the measurement";
}

TEST(GameUtilsTest, TypeLookupsCopiesAndFields) {
    using game_utils_test::Animal;
    using game_utils_test::Bird;
    using game_utils_test::Level;
    // The simple name is enough to find the type, although it is registered under a full name with
    // a prefix.
    const engine::TypeInfo* bird = GameUtils::TypeInfo::GetType("Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->fullName, "GameUtilsTest.Bird");
    EXPECT_EQ(GameUtils::TypeInfo::GetType("NoSuchType"), nullptr);

    std::vector<std::string> subtypes;
    for (const engine::TypeInfo* t : GameUtils::TypeInfo::GetSubTypes<Animal>()) subtypes.push_back(t->simpleName);
    // Animal itself is not part of its subtypes.
    EXPECT_EQ(subtypes, (std::vector<std::string>{"Bird", "Lizard"}));

    EXPECT_EQ(GameUtils::TypeInfo::GetAllEnum<Level>(), (std::vector<Level>{Level::Low, Level::Mid, Level::High}));

    Bird source;
    source.name = "kea";
    source.legs = 2;
    source.wingspan = 0.9f;
    // The copy is a separate object that carries the fields inherited from Animal as well as
    // Bird's own.
    std::shared_ptr<Bird> copy = GameUtils::TypeInfo::Copy(source, *bird);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &source);
    EXPECT_EQ(copy->name, "kea");
    EXPECT_EQ(copy->legs, 2);
    EXPECT_FLOAT_EQ(copy->wingspan, 0.9f);
    // Read back as a type that is no Bird: none.
    EXPECT_EQ(GameUtils::TypeInfo::Copy(source, *GameUtils::TypeInfo::GetType("Lizard")), nullptr);

    // Values travel as JSON. "legs" belongs to the base type but is found through Bird's info, and
    // an unknown name such as "beak" gives no value.
    EXPECT_EQ(GameUtils::TypeInfo::TypeEx::GetFieldValue(*bird, &source, "legs"), engine::Json(2));
    EXPECT_EQ(GameUtils::TypeInfo::TypeEx::GetFieldValue(*bird, &source, "name"), engine::Json("kea"));
    EXPECT_FALSE(GameUtils::TypeInfo::TypeEx::GetFieldValue(*bird, &source, "beak").has_value());
    EXPECT_TRUE(GameUtils::TypeInfo::TypeEx::SetFieldValue(*bird, &source, "legs", engine::Json(3)));
    EXPECT_EQ(source.legs, 3);
    EXPECT_EQ(*GameUtils::TypeInfo::TypeEx::GetField<float>(*bird, &source, "wingspan"), 0.9f);
    // The typed access returns a pointer to the field and demands the matching type: wingspan is a
    // float, so asking for int gives null and no conversion.
    EXPECT_EQ(GameUtils::TypeInfo::TypeEx::GetField<int>(*bird, &source, "wingspan"), nullptr);

    engine::LogCapture log;
    // Text does not fit an int field, so the old value of 3 stays. This attempt and the unknown
    // field below log one error each.
    EXPECT_FALSE(GameUtils::TypeInfo::TypeEx::SetFieldValue(*bird, &source, "legs", engine::Json("many")));
    EXPECT_EQ(source.legs, 3);
    EXPECT_FALSE(GameUtils::TypeInfo::TypeEx::SetFieldValue(*bird, &source, "beak", engine::Json(1)));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
}

// Adds nothing to the base fixture; it separates the tests that need a world from the plain ones.
class GameUtilsSceneTest : public testing::FrameworkTest {};

TEST_F(GameUtilsSceneTest, ComponentsInSubsetAreDepthFirst) {
    struct Mark : engine::Component {};
    engine::SceneObject* root = world().CreateObject("root");
    engine::SceneObject* a = world().CreateObject("a", &root->transform());
    engine::SceneObject* a1 = world().CreateObject("a1", &a->transform());
    engine::SceneObject* b = world().CreateObject("b", &root->transform());
    world().CreateObject("plain", &root->transform());
    Mark* ma = a->AddComponent<Mark>();
    Mark* ma1 = a1->AddComponent<Mark>();
    a1->AddComponent<Mark>();  // only the first of an object counts
    Mark* mb = b->AddComponent<Mark>();
    root->AddComponent<Mark>();  // the parent itself is not included
    std::vector<Mark*> list;
    // The order is a, then its child a1, then a's sibling b. "plain" has no Mark and adds no null
    // entry.
    GameUtils::GetComponentsInSubset(list, &root->transform());
    EXPECT_EQ(list, (std::vector<Mark*>{ma, ma1, mb}));
}

TEST_F(GameUtilsSceneTest, OutsideScreenPointsOfAnOrthographicCamera) {
    engine::SceneObject* cameraObject = world().CreateObject("Main Camera");
    cameraObject->SetTag("Main");
    // Moved back along z so that the points at z = 0 lie in front of the camera.
    cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    // Both later calls depend on this camera being the main one, as the second passes null and
    // relies on it.
    ASSERT_EQ(engine::Camera::main(), camera);
    // 1920 x 1080 with size 5: 108 px per unit, (0, 0) at the centre. A point
    // near the right edge goes to the right edge; it lies right of and above
    // the middle, so the far corner is the bottom-left one.
    const std::vector<Vector2> points = GameUtils::GetOutsideScreenPoint(Vector3(8.0f, 1.0f, 0.0f), camera);
    // The first point is the nearest edge point, the second the far corner. (8, 1) is 864 px right
    // of the centre, 96 px from the right edge and 432 px from the top. So x becomes 960 / 108 =
    // 8.89 and y stays 1.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 960.0f / 108.0f, 1e-3f);
    EXPECT_NEAR(points[0].y, 1.0f, 1e-3f);
    EXPECT_NEAR(points[1].x, -960.0f / 108.0f, 1e-3f);
    EXPECT_NEAR(points[1].y, -5.0f, 1e-3f);

    // Null stands for the main camera. y = -4.5 is 486 px below the centre, 54 px from the bottom
    // edge. The point lies left of and below the middle, so the far corner is the top right one.
    const std::vector<Vector2> low = GameUtils::GetOutsideScreenPoint(Vector3(-1.0f, -4.5f, 0.0f), nullptr);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_NEAR(low[0].y, -5.0f, 1e-3f) << "the bottom edge is nearest";
    EXPECT_NEAR(low[0].x, -1.0f, 1e-3f);
    EXPECT_NEAR(low[1].x, 960.0f / 108.0f, 1e-3f);
    EXPECT_NEAR(low[1].y, 5.0f, 1e-3f);
}

TEST_F(GameUtilsSceneTest, OutsideScreenPointsWithoutMainCamera) {
    engine::LogCapture log;
    // No camera was created in this test, so the null argument has nothing to fall back on: the
    // result is empty and one error is logged.
    EXPECT_TRUE(GameUtils::GetOutsideScreenPoint(Vector3(0, 0, 0), nullptr).empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(GameUtilsSceneTest, DragMovesWithinItsBounds) {
    engine::SceneObject* o = world().CreateObject("panel");
    auto* drag = o->AddComponent<GameUtilsClass::DragUIController>();
    // The pointer movement is divided by the zoom: 40 / 2 = 20 in x. In y, -500 / 2 = -250 is
    // below the default minimum and stops at -100.
    drag->parentZoom = 2.0f;
    engine::PointerEventData e;
    e.delta = Vector2(40.0f, -500.0f);
    drag->HandleDrag(e);
    // Delta() gives the movement as the event had it, neither divided by the zoom nor limited by
    // the bounds.
    EXPECT_EQ(drag->Delta(), Vector2(40.0f, -500.0f));
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, -100.0f) << "clamped to min";
    // While locked, a drag is ignored as a whole: the position stays, and Delta() still shows the
    // previous event.
    drag->lockController = true;
    e.delta = Vector2(10.0f, 10.0f);
    drag->HandleDrag(e);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 20.0f);
    EXPECT_EQ(drag->Delta(), Vector2(40.0f, -500.0f));
    EXPECT_EQ(drag->Position(), o->transform().position());
}

}  // namespace
}  // namespace VyrGame
