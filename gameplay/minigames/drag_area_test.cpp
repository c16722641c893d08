/*
 * Drags pieces with made-up pointer events and compares where they come to rest. Tests think in
 * world points: Event projects a point to the screen through the fixture's camera, and the piece
 * under test turns it back into a world position. Begin, Move and End must be called in that order
 * on one piece. KnobTest adds a rail with stops and counts the change callbacks, so that snapping,
 * values and reporting can be checked together.
 */
#include "gameplay/minigames/drag_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/testing/framework_fixture.h"

namespace Brinmor4 {
namespace {

using engine::Vector2;
using engine::Vector3;

class DragAreaTest : public VyrGame::testing::FrameworkTest {
  protected:
    void SetUp() override {
        // The base fixture comes first because the camera is created in its world. The screen is
        // reset before the camera is used, as projection depends on the screen size.
        FrameworkTest::SetUp();
        engine::Screen::ResetForTests();
        engine::SceneObject* camObj = world().CreateObject("Main Camera");
        camObj->SetTag("Main");
        // Ten units back, so that pieces around z 0 lie in front of the camera.
        camObj->transform().SetPosition({0, 0, -10});
        camera = camObj->AddComponent<engine::Camera>();
        // Without perspective the screen point does not depend on depth, so an event at z 0 lines
        // up with a piece at z 0.25.
        camera->SetOrthographic(true);
    }
    void TearDown() override {
        engine::Screen::ResetForTests();
        FrameworkTest::TearDown();
    }
    engine::Transform* Marker(const std::string& name, Vector3 at) {
        engine::SceneObject* o = world().CreateObject(name);
        o->transform().SetPosition(at);
        // The transform is what bounds and stops refer to, so the result can be assigned to them
        // directly.
        return &o->transform();
    }
    template <class T>
    T* Make(const std::string& name, Vector3 at) {
        return Marker(name, at)->sceneObject().AddComponent<T>();
    }
    Vector2 Screen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreen(world);
        return {s.x, s.y};
    }
    engine::PointerEventData Event(Vector3 world) const {
        engine::PointerEventData e;
        // The same id for begin, move and end makes them one pointer's drag.
        e.pointerId = 0;
        e.position = Screen(world);
        return e;
    }
    void Begin(DragArea& d, Vector3 at) {
        auto e = Event(at);
        d.HandleBeginDrag(e);
    }
    void Move(DragArea& d, Vector3 at) {
        auto e = Event(at);
        d.HandleDrag(e);
    }
    void End(DragArea& d, Vector3 at) {
        auto e = Event(at);
        d.HandleEndDrag(e);
    }
    static void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
        // The tolerance absorbs the rounding of the trip from world to screen and back.
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(DragAreaTest, BeginMoveAndBoundsFollowThePointer) {
    struct Case {
        const char* what;
        bool useOffset;
        Movement movement;
        bool bounds;       // min (-1, -1), max (2, 1)
        bool swapped;      // min (3, 3), max (2, 1): the lower bound wins
        Vector3 begin, afterBegin, move, afterMove;
    };
    // The piece starts at (0.5, 0.5, 0.25), the drag begins at (1, 0).
    const Vector3 start(0.5f, 0.5f, 0.25f);
    // In the offset case the piece at (0.5, 0.5) is grabbed at (1, 0), which gives an offset of
    // (-0.5, 0.5); the move to (2, 1) then lands on (1.5, 1.5). In the clamped case (5, -4)
    // becomes (2, -1), each axis on its own.
    const Case cases[] = {
        {"no offset jumps under the pointer", false, Movement::Any, false, false, {1, 0, 0}, {1, 0, 0.25f},
         {3, -2, 0}, {3, -2, 0.25f}},
        {"offset keeps its place at the begin", true, Movement::Any, false, false, {1, 0, 0}, start, {2, 1, 0},
         {1.5f, 1.5f, 0.25f}},
        {"horizontal keeps y", false, Movement::Horizontal, false, false, {1, 0, 0}, {1, 0.5f, 0.25f}, {3, -2, 0},
         {3, 0.5f, 0.25f}},
        {"vertical keeps x", false, Movement::Vertical, false, false, {1, 0, 0}, {0.5f, 0, 0.25f}, {3, -2, 0},
         {0.5f, -2, 0.25f}},
        {"moves are clamped per axis", false, Movement::Any, true, false, {1, 0, 0}, {1, 0, 0.25f}, {5, -4, 0},
         {2, -1, 0.25f}},
        {"the begin is not clamped", false, Movement::Any, true, false, {5, 5, 0}, {5, 5, 0.25f}, {0, 0, 0},
         {0, 0, 0.25f}},
        {"min right of max: the piece sits at min", false, Movement::Any, false, true, {1, 0, 0}, {1, 0, 0.25f},
         {0, 0, 0}, {3, 3, 0.25f}},
        {"a locked y outside the bounds stays", false, Movement::Horizontal, true, false, {0, 0, 0},
         {0, 0.5f, 0.25f}, {1, 9, 0}, {1, 0.5f, 0.25f}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new piece for each case, so no offset, bound or position carries over from the one
        // before.
        auto* piece = Make<DragArea>("piece" + std::to_string(n++), start);
        piece->useOffset = c.useOffset;
        piece->movement = c.movement;
        if (c.bounds) {
            piece->minPos = Marker("min", {-1, -1, 0});
            piece->maxPos = Marker("max", {2, 1, 0});
        }
        // With these markers a pointer at 0 passes the maximum unchanged and is then lifted to 3
        // on both axes.
        if (c.swapped) {
            piece->minPos = Marker("min", {3, 3, 0});
            piece->maxPos = Marker("max", {2, 1, 0});
        }
        Begin(*piece, c.begin);
        ExpectNear(piece->transform().position(), c.afterBegin, std::string(c.what) + " (begin)");
        Move(*piece, c.move);
        ExpectNear(piece->transform().position(), c.afterMove, std::string(c.what) + " (move)");
        // Ends at the point of the last move, where the piece must still rest afterwards.
        End(*piece, c.move);
        ExpectNear(piece->transform().position(), c.afterMove, std::string(c.what) + " (the end moves nothing)");
    }
}

// A rail of stops at x = 0, 1, 2, 3 (values "a", "b", "b", "d") at y 5.
class KnobTest : public DragAreaTest {
  protected:
    void SetUp() override {
        // The camera has to exist before any drag, so the base set-up runs first.
        DragAreaTest::SetUp();
        rail = Make<DragAdsorbHandle>("rail", {0, 5, 0});
        // Two stops share "b" so that the tests can tell the first match from a later one.
        const char* values[] = {"a", "b", "b", "d"};
        // Stop i stands at (i, 5 + i), so the stops differ on both axes and a Vertical rail can be
        // tested with the same list.
        for (int i = 0; i < 4; ++i)
            rail->infos.push_back({values[i], Marker(std::string("stop") + values[i], {float(i), 5.0f + i, 0})});
        knob = Make<DragHandle>("knob", {0, 0, 0});
        // The knob itself moves freely; only the rail's axis decides which coordinate snaps.
        knob->movement = Movement::Any;
        knob->handle = rail;
        knob->OnValueChange.Add(engine::Delegate<>([this] { ++changes; }));
    }
    DragAdsorbHandle* rail = nullptr;
    DragHandle* knob = nullptr;
    int changes = 0;
};

TEST_F(KnobTest, AReleaseSnapsToTheNearestStopAndAlwaysReports) {
    struct Case {
        Movement rail;
        Vector3 release;
        const char* value;
        Vector3 rest;
    };
    // At x 0.4 the distances to the first two stops are 0.4 and 0.6, so "a" wins. At y 7.5 stops 7
    // and 8 are equally far and the earlier one, "b" at 7, is taken.
    const Case cases[] = {
        {Movement::Horizontal, {0.4f, 1, 0}, "a", {0, 1, 0}},
        {Movement::Horizontal, {0.6f, 1, 0}, "b", {1, 1, 0}},
        {Movement::Horizontal, {0.5f, 1, 0}, "a", {0, 1, 0}},    // half-way: the earlier stop
        {Movement::Horizontal, {2.5f, -3, 0}, "b", {2, -3, 0}},  // the earlier of two
        {Movement::Horizontal, {9, 0, 0}, "d", {3, 0, 0}},
        {Movement::Vertical, {3, 6.4f, 0}, "b", {3, 6, 0}},      // by y, x kept
        {Movement::Vertical, {3, 7.5f, 0}, "b", {3, 7, 0}},
        {Movement::Any, {2.2f, 0, 0}, "b", {2.2f, 0, 0}},        // by x, left where released
    };
    for (const Case& c : cases) {
        rail->movement = c.rail;
        // The count is compared with its own earlier value, because one knob and one counter serve
        // all the cases.
        const int before = changes;
        // Without useOffset the begin alone puts the knob under the pointer, wherever the last
        // case left it, so no move is needed.
        Begin(*knob, c.release);
        End(*knob, c.release);
        const std::string what = "release at " + c.release.ToString();
        EXPECT_EQ(knob->value, c.value) << what;
        ExpectNear(knob->transform().position(), c.rest, what);
        EXPECT_EQ(changes, before + 1) << what;
    }
    // A release on the stop it came from still reports.
    rail->movement = Movement::Horizontal;
    Begin(*knob, {3, 0, 0});
    End(*knob, {3, 0, 0});
    EXPECT_EQ(knob->value, "d");
    // Eight cases and the extra release make nine reports.
    EXPECT_EQ(changes, static_cast<int>(std::size(cases)) + 1);
}

TEST_F(KnobTest, SetValueMovesToTheFirstStopWithoutReporting) {
    rail->movement = Movement::Horizontal;
    knob->SetValue("b");
    EXPECT_EQ(knob->value, "b");
    // The x comes from stop 1, while y stays 0 because the rail is Horizontal.
    ExpectNear(knob->transform().position(), {1, 0, 0}, "the first of two stops");
    engine::LogCapture log;
    knob->SetValue("zz");
    EXPECT_EQ(knob->value, "zz") << "stored all the same";
    ExpectNear(knob->transform().position(), {1, 0, 0}, "no stop holds it: the knob stays");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "DragAdsorbHandle \"rail\": no stop holds \"zz\""))
        << (log.Entries().empty() ? "" : log.Entries().back().text);
    EXPECT_EQ(changes, 0);

    // A rail without stops is reported once; the knob stays and the release
    // still reports.
    rail->infos.clear();
    // The begin still moves the knob to (2, 2). At the release the rail finds no stop, so that
    // position stays and the callback runs.
    Begin(*knob, {2, 2, 0});
    End(*knob, {2, 2, 0});
    knob->SetValue("a");
    ExpectNear(knob->transform().position(), {2, 2, 0}, "no stops");
    // Both the release and SetValue asked the empty rail, yet it logged once.
    EXPECT_EQ(log.Count("DragAdsorbHandle \"rail\": the rail has no stops"), 1);
    // The one report comes from the release; none of the SetValue calls added to it.
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Brinmor4
