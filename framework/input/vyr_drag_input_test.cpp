/*
 * Checks the drag components through recording subclasses that note which hooks ran and with what
 * values. Most cases call the Handle entry points directly with made-up pointer events, so they
 * control pointer ids and positions exactly; the last one sends injected input through the event
 * system. The fixture supplies an orthographic main camera, and its Screen and AtAngle helpers
 * turn world points into the finger positions that the components convert back. Since currentDrag
 * is static, a drag left open would block later single drags, so the tests finish the drags they
 * start.
 */
#include "framework/input/vyr_drag_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/input/picker.h"
#include "engine/input/ui_event_system.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/testing/ui_test_util.h"
#include "framework/input/vyr_drag_and_drop.h"
#include "framework/input/vyr_drag_area.h"
#include "framework/input/vyr_drag_around.h"
#include "framework/input/vyr_drag_scroll_rect.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using engine::Vector2;
using engine::Vector3;

// Records the drag hooks it receives.
class RecordingDrag : public VyrDragInput {
  public:
    // Keeps the order of the hooks, so a test can compare the whole sequence at once.
    std::vector<std::string> calls;
    // Starts at a point no test ends on, so it cannot pass for the (0, 0) that disabling reports.
    Vector2 lastEnd{-1, -1};
    int stateChanges = 0;

  protected:
    void OnDragBeginHandle(Vector2 finger, Vector2) override { calls.push_back("begin"); (void)finger; }
    void OnDragMoveHandle(Vector2, Vector2) override { calls.push_back("move"); }
    void OnDragEndHandle(Vector2 finger) override {
        calls.push_back("end");
        lastEnd = finger;
    }
    void ControlStateChanged() override { ++stateChanges; }
};

class RecordingAround : public VyrDragAround {
  public:
    // Stands in for the angle of a turned object, which the base class reads at drag begin when
    // fixAngle is set.
    float current = 0.0f;
    std::vector<float> moveAngles;
    // Outside the [0, 360) range of real angles, so a hook that never ran shows up.
    float beginAngle = -1.0f;
    float endAngle = -1.0f;

  protected:
    float CurrentAngle() const override { return current; }
    void OnDragAngleBeginHandle(float angle, int) override { beginAngle = angle; }
    void OnDragAngleMoveHandle(float angle, int) override { moveAngles.push_back(angle); }
    void OnDragAngleEndHandle(float angle, int) override { endAngle = angle; }
};

class RecordingDrop : public VyrDragAndDrop {
  public:
    engine::SceneObject* begunWith = nullptr;
    engine::SceneObject* droppedOn = nullptr;
    engine::SceneObject* endedWith = nullptr;
    // Starts true so that only a disabled collider seen inside DragBegin can make it false.
    bool colliderOnDuringBegin = true;

  protected:
    void DragBegin(engine::SceneObject* from) override {
        begunWith = from;
        if (auto* c = from->GetComponent<engine::Collider2D>()) colliderOnDuringBegin = c->enabled();
    }
    void DragEnd(engine::SceneObject* from, engine::SceneObject* to) override {
        endedWith = from;
        droppedOn = to;
    }
};

class VyrDragInputTest : public testing::FrameworkTest {
  protected:
    // The camera sits at z -10 and is orthographic, so world x and y map evenly to the screen
    // whatever the depth. It has to exist before a drag, because finger positions are converted
    // through the main camera.
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::ResetForTests();
        engine::SceneObject* camObj = world().CreateObject("Main Camera");
        camObj->SetTag("Main");
        camObj->transform().SetPosition({0, 0, -10});
        camera = camObj->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
    }
    void TearDown() override {
        // Screen state is global to the program, so it is reset on the way out as well as on the
        // way in.
        engine::Screen::ResetForTests();
        FrameworkTest::TearDown();
    }
    template <class T>
    T* MakeDrag(const std::string& name) {
        return world().CreateObject(name)->AddComponent<T>();
    }
    static engine::PointerEventData Event(int pointer, Vector2 position, Vector2 delta = {}) {
        engine::PointerEventData e;
        e.pointerId = pointer;
        e.position = position;
        e.delta = delta;
        return e;
    }
    // Goes straight to the entry point, so no drag threshold and no hit test takes part.
    static void Begin(VyrUIInput& c, int pointer, Vector2 at = {}) {
        auto e = Event(pointer, at);
        c.HandleBeginDrag(e);
    }
    static void Move(VyrUIInput& c, int pointer, Vector2 at) {
        auto e = Event(pointer, at);
        c.HandleDrag(e);
    }
    static void End(VyrUIInput& c, int pointer, Vector2 at = {}) {
        auto e = Event(pointer, at);
        c.HandleEndDrag(e);
    }
    // The screen point of a world point.
    Vector2 Screen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreen(world);
        return {s.x, s.y};
    }
    // The screen point at `degrees` around the origin.
    Vector2 AtAngle(float degrees) const {
        // The point lies on a circle of radius 2 around the origin, where MakeDrag objects stand,
        // so `degrees` is also the angle that VyrDragAround should measure with its default
        // anchor.
        const float r = degrees * 3.1415927f / 180.0f;
        return Screen({2.0f * std::cos(r), 2.0f * std::sin(r), 0});
    }
    engine::Camera* camera = nullptr;
};

// Component a holds the drag with pointer 0, so b's begin with pointer 1 must leave no trace: no
// hook call and no finger id.
TEST_F(VyrDragInputTest, OneDragOwnerAtATime) {
    auto* a = MakeDrag<RecordingDrag>("a");
    auto* b = MakeDrag<RecordingDrag>("b");
    Begin(*a, 0);
    EXPECT_EQ(VyrDragInput::currentDrag.get(), &a->sceneObject());
    Begin(*b, 1);
    EXPECT_TRUE(b->calls.empty()) << "refused while a drags";
    EXPECT_EQ(b->dragFingerId, VyrDragInput::kNoDrag);

    // Pointer 7 is not the one that began the drag, so neither its move nor its end may reach a's
    // hooks.
    Move(*a, 7, {5, 5});
    End(*a, 7);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"begin"})) << "another pointer's events are ignored";
    Move(*a, 0, {5, 5});
    End(*a, 0, {3, 4});
    EXPECT_EQ(a->calls, (std::vector<std::string>{"begin", "move", "end"}));
    EXPECT_EQ(a->lastEnd, Vector2(3, 4));
    EXPECT_FALSE(VyrDragInput::currentDrag);

    Begin(*b, 1);
    EXPECT_EQ(b->calls, (std::vector<std::string>{"begin"})) << "free once a has ended";
    End(*b, 1);
}

// Three overlapping drags move currentDrag from single to multi to other. The mark follows the
// latest begin, and only its present holder may clear it.
TEST_F(VyrDragInputTest, MultiDragComponentStillBlocksOthers) {
    auto* multi = MakeDrag<RecordingDrag>("multi");
    multi->allowMultiDrag = true;
    auto* single = MakeDrag<RecordingDrag>("single");
    auto* other = MakeDrag<RecordingDrag>("other");
    other->allowMultiDrag = true;

    Begin(*single, 0);
    Begin(*multi, 1);
    EXPECT_EQ(multi->dragFingerId, 1) << "multi drags while another drag runs";
    EXPECT_EQ(VyrDragInput::currentDrag.get(), &multi->sceneObject());
    // allowMultiDrag asks only whether this component is idle; with pointer 1 still held, pointer
    // 2 is turned away.
    Begin(*multi, 2);
    EXPECT_EQ(multi->dragFingerId, 1) << "a second finger on the same component is refused";
    // FinishDrag compares currentDrag with single's own object, finds multi there and leaves the
    // mark alone.
    End(*single, 0);
    EXPECT_EQ(VyrDragInput::currentDrag.get(), &multi->sceneObject()) << "single does not clear another's mark";

    Begin(*other, 3);
    EXPECT_EQ(VyrDragInput::currentDrag.get(), &other->sceneObject());
    End(*multi, 1);
    EXPECT_EQ(VyrDragInput::currentDrag.get(), &other->sceneObject());
    // A component without allowMultiDrag looks at currentDrag, which is still other's, and not at
    // its own idle finger id.
    auto* late = MakeDrag<RecordingDrag>("late");
    Begin(*late, 4);
    EXPECT_TRUE(late->calls.empty()) << "blocked by the multi drag still marked current";
    End(*other, 3);
}

// The drag begins at (100, 100), so an end at (0, 0) can only come from the disable path and not
// from the last finger position.
TEST_F(VyrDragInputTest, DisableMidDragEndsAtOrigin) {
    auto* a = MakeDrag<RecordingDrag>("a");
    Begin(*a, 5, {100, 100});
    a->sceneObject().SetActive(false);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(a->lastEnd, Vector2(0, 0));
    EXPECT_FALSE(VyrDragInput::currentDrag);
    EXPECT_EQ(a->dragFingerId, VyrDragInput::kNoDrag);
    // Switched on again first, so that SetEnabled(false) is a real second disabling, this time
    // with no drag to end.
    a->sceneObject().SetActive(true);
    a->SetEnabled(false);
    EXPECT_EQ(a->calls.size(), 2u) << "no drag, no second end";
}

// The flag is looked at only when a drag begins: it refuses the first begin, yet switching it off
// during the second drag still lets the move through.
TEST_F(VyrDragInputTest, ControlEnable) {
    auto* a = MakeDrag<RecordingDrag>("a");
    a->SetControlEnable(true);
    EXPECT_EQ(a->stateChanges, 0) << "same value";
    a->SetControlEnable(false);
    EXPECT_EQ(a->stateChanges, 1);
    Begin(*a, 0);
    EXPECT_TRUE(a->calls.empty()) << "no drag starts while disabled";
    a->SetControlEnable(true);
    Begin(*a, 0);
    a->SetControlEnable(false);
    Move(*a, 0, {1, 1});
    EXPECT_EQ(a->calls, (std::vector<std::string>{"begin", "move"})) << "a running drag goes on";
    End(*a, 0);
}

// The first angle of each path begins the drag and only sets oldAngle; the following ones are
// moves and may count. The longest path counts at both 10 to 350 steps, while 350 to 200, 200 to
// 80 and 80 to 10 stay outside the crossing bands, which gives 2.
TEST_F(VyrDragInputTest, TurnCounterAcrossZero) {
    struct Case {
        std::vector<float> path;  // begin angle, then moves
        int count;
        const char* what;
    };
    const Case cases[] = {
        {{10, 10, 350}, 1, "10 to 350 crosses zero clockwise"},
        {{350, 350, 10}, -1, "350 to 10 crosses back"},
        {{95, 95, 350}, 0, "from 95 no crossing is counted"},
        {{0, 350, 340}, 0, "an old angle of exactly 0 never counts"},
        {{10, 10, 350, 200, 80, 10, 350}, 2, "two clockwise turns"},
    };
    for (const auto& c : cases) {
        auto* around = MakeDrag<RecordingAround>(c.what);
        // Without the fixed offset the measured angles equal those in the path, so the 90 and 300
        // limits can be read directly from the table.
        around->fixAngle = false;
        Begin(*around, 0, AtAngle(c.path[0]));
        for (std::size_t i = 1; i < c.path.size(); ++i) Move(*around, 0, AtAngle(c.path[i]));
        EXPECT_EQ(around->aroundCount, c.count) << c.what;
        End(*around, 0, AtAngle(c.path.back()));
        // The tolerance absorbs the rounding of the trip from angle to screen point and back.
        EXPECT_NEAR(around->endAngle, c.path.back(), 1e-2f) << c.what;
        around->sceneObject().SetActive(false);
    }
}

// Begin at 100 with the object at 40 stores an offset of 60. oldAngle is then 100 - 60 = 40 and
// the move to 105 gives 45.
TEST_F(VyrDragInputTest, FixAngleStartsFromCurrentAngle) {
    auto* around = MakeDrag<RecordingAround>("dial");
    around->current = 40.0f;
    Begin(*around, 0, AtAngle(100));
    EXPECT_NEAR(around->beginAngle, 100.0f, 1e-2f) << "begin reports the finger's angle";
    EXPECT_NEAR(around->oldAngle, 40.0f, 1e-2f);
    Move(*around, 0, AtAngle(105));
    ASSERT_EQ(around->moveAngles.size(), 1u);
    EXPECT_NEAR(around->moveAngles[0], 45.0f, 1e-2f) << "near CurrentAngle, not the finger's 105";
    End(*around, 0, AtAngle(105));
    EXPECT_NEAR(around->endAngle, 105.0f, 1e-2f) << "the end angle is measured without the offset";
    // The offset belongs to one drag, so it must be gone after the end.
    EXPECT_FLOAT_EQ(around->cacheAngle, 0.0f);
}

// Follows one piece from the grab to the drop on a target, then back to its start.
TEST_F(VyrDragInputTest, DragAndDropMovesAndReportsTarget) {
    auto* target = world().CreateObject("target")->AddComponent<engine::BoxShape2D>();
    target->transform().SetPosition({3, 0, 0});
    target->SetSize({1, 1});
    engine::SceneObject* piece = world().CreateObject("piece");
    piece->transform().SetPosition({-2, 1, 5});  // taken as the original position at creation
    auto* own = piece->AddComponent<engine::BoxShape2D>();
    auto* drop = piece->AddComponent<RecordingDrop>();
    // Without the offset the piece's position equals the converted finger point, which makes the
    // expected values exact.
    drop->useOffset = false;

    Begin(*drop, 0, Screen({1, 1, 0}));
    // Its z goes from 5 to 0 because the camera conversion yields a point at world z = 0.
    EXPECT_EQ(drop->transform().position(), Vector3(1, 1, 0)) << "jumps to the finger, z included";
    EXPECT_FALSE(drop->colliderOnDuringBegin);
    EXPECT_EQ(drop->begunWith, &drop->sceneObject());
    Move(*drop, 0, Screen({3, 0, 0}));
    End(*drop, 0, Screen({3, 0, 0}));
    // The target is centred on (3, 0) with size 1, so the finger at (3, 0) lands in its middle.
    EXPECT_EQ(drop->droppedOn, &target->sceneObject());
    EXPECT_TRUE(own->enabled()) << "colliders back on after the drop";
    drop->ResetToOriginalPos();
    // All three local coordinates return, including the z of 5 lost at the grab.
    EXPECT_EQ(drop->transform().localPosition(), Vector3(-2, 1, 5));
}

// The piece at (2, 2) is grabbed at (1, 1), which fixes an offset of (1, 1). It therefore stays
// put at the grab and follows the finger from (4, 1) to (5, 2).
TEST_F(VyrDragInputTest, DragAndDropKeepsGrabOffset) {
    auto* drop = MakeDrag<RecordingDrop>("piece");
    drop->transform().SetPosition({2, 2, 0});
    Begin(*drop, 0, Screen({1, 1, 0}));
    EXPECT_NEAR(drop->transform().position().x, 2.0f, 1e-4f);
    Move(*drop, 0, Screen({4, 1, 0}));
    EXPECT_NEAR(drop->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(drop->transform().position().y, 2.0f, 1e-4f);
    End(*drop, 0, Screen({4, 1, 0}));
    EXPECT_EQ(drop->droppedOn, nullptr) << "nothing under the finger";
}

// The copy is made under the same parent and takes over the movement, while the dragged
// component's own object keeps its place.
TEST_F(VyrDragInputTest, CloneOnDragMovesACopy) {
    engine::SceneObject* parent = world().CreateObject("parent");
    auto* drop = world().CreateObject("piece", &parent->transform())->AddComponent<RecordingDrop>();
    drop->sceneObject().AddComponent<engine::BoxShape2D>();
    drop->cloneOnDrag = true;
    drop->useOffset = false;
    Begin(*drop, 0, Screen({2, 0, 0}));
    ASSERT_TRUE(drop->mTransform);
    // A Ref reads as none once its object is destroyed, which lets the last check look at the copy
    // without touching freed memory.
    engine::Ref<engine::SceneObject> copy(drop->mTransform->sceneObject());
    EXPECT_NE(copy.get(), &drop->sceneObject());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(drop->transform().position(), Vector3(0, 0, 0)) << "the original stays";
    EXPECT_NEAR(copy->transform().position().x, 2.0f, 1e-4f);
    EXPECT_FALSE(copy->GetComponent<engine::Collider2D>()->enabled());
    End(*drop, 0, Screen({2, 0, 0}));
    EXPECT_EQ(drop->endedWith, copy.get()) << "still usable in the end hook";
    // Destruction waits for the end of the frame, so one step has to run before the copy is gone.
    Step();
    EXPECT_FALSE(copy) << "destroyed at the end of the frame";
}

// The finger stays at (10, 10), away from the target. Only the anchor's world point (960, 540),
// passed on unchanged as a screen point, can find it.
TEST_F(VyrDragInputTest, CheckAnchorOnOverlayCanvasUsesWorldPointAsScreenPoint) {
    auto* target = world().CreateObject("target")->AddComponent<engine::BoxShape2D>();
    target->SetSize({1, 1});  // at the world origin, under the screen centre
    engine::SceneObject* canvasObj = world().CreateObject("canvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::CanvasRenderMode::Overlay);
    engine::SceneObject* anchor = world().CreateObject("anchor");
    anchor->transform().SetPosition({960, 540, 0});
    auto* drop = MakeDrag<RecordingDrop>("piece");
    // Assigned after creation, so canvasRect stays none: the canvas affects only the anchor
    // conversion, and the piece still moves through the main camera.
    drop->renderCanvas = canvas;
    drop->checkAnchor = anchor->transform();
    Begin(*drop, 0, {10, 10});
    End(*drop, 0, {10, 10});
    EXPECT_EQ(drop->droppedOn, &target->sceneObject());
}

// The centre is (10 + 1, 0 + 1) = (11, 1) with half sizes 2 and 1, so x runs from 9 to 13 and y
// from 0 to 2.
TEST_F(VyrDragInputTest, DragAreaClampsIntoItsBound) {
    auto* area = MakeDrag<VyrDragArea>("area");
    area->transform().SetPosition({10, 0, 0});
    area->offset = {1, 1};
    area->size = {4, 2};
    struct Case {
        Vector2 in, out;
    };
    // The cases are one point left of the bound, one beyond its right and upper edges, one inside,
    // and one exactly on a corner, which stays because the limits are inclusive.
    const Case cases[] = {{{0, 0}, {9, 0}}, {{20, 5}, {13, 2}}, {{11, 1.5f}, {11, 1.5f}}, {{13, 0}, {13, 0}}};
    for (const auto& c : cases) {
        Vector2 p = c.in;
        area->RestricInRect(p);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

// The scroll view sits on the parent and is not assigned by hand, so the forwarder has to find it
// up the hierarchy.
TEST_F(VyrDragInputTest, ScrollForwarderFindsEnclosingScrollView) {
    engine::SceneObject* list = world().CreateObject("list");
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    engine::SceneObject* item = world().CreateObject("item", &list->transform());
    auto* forward = item->AddComponent<VyrDragScrollRect>();
    EXPECT_FALSE(forward->scrollView) << "found on the first frame";
    Step();
    EXPECT_EQ(forward->scrollView.get(), scroll);
}

// The content is 300 high in a viewport of 100, leaving 200 to scroll, so the expected offsets of
// 100 and 150 stay inside the range.
TEST_F(VyrDragInputTest, ScrollForwarderPassesDragsWhileEnabled) {
    engine::Canvas* canvas = engine::testing::MakeOverlayCanvas();
    engine::Image* viewport = engine::testing::MakeImage("Scroll", *canvas, {0, 0}, {100, 100});
    auto* scroll = viewport->sceneObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform* content = engine::RectTransform::Create("Content", viewport->rectTransform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0, 300});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    engine::RectTransform* item = engine::RectTransform::Create("Item", content);
    auto* forward = item->sceneObject().AddComponent<VyrDragScrollRect>();
    // The forwarder looks for its scroll view on the first frame, so events sent before this step
    // would have no receiver.
    Step();
    ASSERT_EQ(forward->scrollView.get(), scroll);

    auto e = Event(-1, {960, 540});
    forward->HandleInitializePotentialDrag(e);
    forward->HandleBeginDrag(e);
    // The pointer rises by 100 from 540 and the content follows by the same amount.
    e.position = {960, 640};
    forward->HandleDrag(e);
    EXPECT_EQ(content->anchoredPosition(), engine::Vector2(0, 100)) << "the scroll view moved";
    forward->SetEnabled(false);
    e.position = {960, 690};
    forward->HandleDrag(e);
    EXPECT_EQ(content->anchoredPosition(), engine::Vector2(0, 100)) << "dropped while disabled";
    forward->SetEnabled(true);
    // The same event is sent again. Its delta is zero, so the 150 comes from the distance to the
    // start, 690 - 540, and the move dropped while disabled is made up.
    forward->HandleDrag(e);
    EXPECT_EQ(content->anchoredPosition(), engine::Vector2(0, 150));
    forward->HandleEndDrag(e);
}

// Covers the path the direct calls leave out: the picker must find the piece under the pointer,
// and the event system must turn raw input into begin, move and end.
TEST_F(VyrDragInputTest, DragAndDropThroughTheEventSystem) {
    camera->sceneObject().AddComponent<engine::Picker2D>();
    world().CreateObject("events")->AddComponent<engine::UiEventSystem>();
    auto* slot = world().CreateObject("slot")->AddComponent<engine::BoxShape2D>();
    slot->transform().SetPosition({4, 0, 0});
    engine::SceneObject* piece = world().CreateObject("piece");
    piece->AddComponent<engine::BoxShape2D>();
    auto* drop = piece->AddComponent<RecordingDrop>();
    drop->useOffset = false;
    engine::InputInjector::Drag(Screen({0, 0, 0}), Screen({4, 0, 0}), 4, 3);
    // The frames have to cover the whole gesture, release included, because the last two checks
    // expect the drag to be over.
    Step(8);
    EXPECT_EQ(drop->begunWith, piece);
    EXPECT_EQ(drop->droppedOn, &slot->sceneObject());
    EXPECT_NEAR(piece->transform().position().x, 4.0f, 1e-3f);
    EXPECT_FALSE(VyrDragInput::currentDrag);
    EXPECT_EQ(drop->dragFingerId, VyrDragInput::kNoDrag);
}

}  // namespace
}  // namespace VyrGame
