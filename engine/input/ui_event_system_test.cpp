/*
 * Feeds injected pointer and key input to a UiEventSystem and compares the handler calls it makes,
 * in exact order, with expected lists. The probe components append "<object>.<Kind>" to the shared
 * g_events. The fixture builds a new world for each test, with a camera, both pickers and one
 * event system. Input is queued first and takes effect when the world steps, so a typical test
 * injects, calls Run and compares what Run returns. Run empties the log before stepping, so tests
 * of calls that deliver at once read g_events directly instead.
 */
#include "engine/input/ui_event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/event_trigger.h"
#include "engine/input/input_injector.h"
#include "engine/input/picker.h"
#include "engine/input/screen_shields.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_tester.h"

namespace engine {
namespace {

// Every handler call, as "<object>.<Kind>".
std::vector<std::string> g_events;

// The expected strings carry scene object names, so this relies on a component's name() giving the
// name of the object it sits on.
void Note(const Component& c, EventKind kind) {
    g_events.push_back(c.name() + "." + std::string(ToString(kind)));
}

// A class using this needs a Seen(PointerEventData&, EventKind) member, because the override
// passes the data there instead of straight to Note.
#define PROBE_POINTER(Kind, Method) \
    void Method(PointerEventData& e) override { Seen(e, EventKind::Kind); }
// Skips Seen, so select, deselect, submit, cancel and update-selected leave the probe's stored
// pointer data as it was.
#define PROBE_BASE(Kind, Method) \
    void Method(UiEventData&) override { Note(*this, EventKind::Kind); }

// Takes every kind.
class AllProbe : public Component, public AllEventsHandler {
  public:
    // A copy taken at the latest pointer event, so a test can look at the state between frames
    // whatever becomes of the tracked data. Any later pointer event overwrites it, so the frame at
    // which a test reads it matters.
    PointerEventData last;
    void Seen(PointerEventData& e, EventKind kind) {
        last = e;
        Note(*this, kind);
    }
    PROBE_POINTER(PointerEnter, HandlePointerEnter)
    PROBE_POINTER(PointerExit, HandlePointerExit)
    PROBE_POINTER(PointerDown, HandlePointerDown)
    PROBE_POINTER(PointerUp, HandlePointerUp)
    PROBE_POINTER(PointerClick, HandlePointerClick)
    PROBE_POINTER(InitializePotentialDrag, HandleInitializePotentialDrag)
    PROBE_POINTER(BeginDrag, HandleBeginDrag)
    PROBE_POINTER(Drag, HandleDrag)
    PROBE_POINTER(EndDrag, HandleEndDrag)
    PROBE_POINTER(Drop, HandleDrop)
    PROBE_POINTER(Scroll, HandleScroll)
    PROBE_BASE(UpdateSelected, HandleUpdateSelected)
    PROBE_BASE(Select, HandleSelect)
    PROBE_BASE(Deselect, HandleDeselect)
    void HandleMove(MoveEventData& e) override {
        // Written out rather than made by PROBE_BASE because the direction exists only in
        // MoveEventData and has to be saved before the call returns.
        lastMove = e.direction;
        Note(*this, EventKind::Move);
    }
    PROBE_BASE(Submit, HandleSubmit)
    PROBE_BASE(Cancel, HandleCancel)
    MoveDirection lastMove = MoveDirection::None;
};

class ClickProbe : public Component, public PointerClickHandler {
  public:
    // Holds the count carried by the latest click, not a running total kept here; it stays 0 until
    // a click arrives.
    int clickCount = 0;
    void HandlePointerClick(PointerEventData& e) override {
        clickCount = e.clickCount;
        Note(*this, EventKind::PointerClick);
    }
};

// Has no press, click or drag handlers, so the log of an object with this probe shows hover
// changes alone.
class HoverProbe : public Component, public PointerEnterHandler, public PointerExitHandler {
  public:
    void HandlePointerEnter(PointerEventData&) override { Note(*this, EventKind::PointerEnter); }
    void HandlePointerExit(PointerEventData&) override { Note(*this, EventKind::PointerExit); }
};

class DownProbe : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    // When set, the object is destroyed in the middle of delivering its own down event.
    bool destroySelf = false;
    void HandlePointerDown(PointerEventData&) override {
        // Noted before the destruction, since the component goes with its object and must not be
        // touched afterwards.
        Note(*this, EventKind::PointerDown);
        if (destroySelf) DestroyNow(&sceneObject());
    }
    void HandlePointerUp(PointerEventData&) override { Note(*this, EventKind::PointerUp); }
};

// Takes nothing but drops, so a drop target adds no enter or exit lines to the expected lists.
class DropProbe : public Component, public DropHandler {
  public:
    void HandleDrop(PointerEventData&) override { Note(*this, EventKind::Drop); }
};

// A scene seen by an orthographic main camera at (0, 0, -10), size 5, on a
// 1920 x 1080 screen: one world unit is 108 pixels and the world origin is
// the screen centre (960, 540).
class UiEventSystemTest : public ::testing::Test {
  protected:
    // The screen state and g_events outlive a single test, so both are reset before anything is
    // built on them.
    void SetUp() override {
        Screen::ResetForTests();
        g_events.clear();
        SceneObject* camObject = world.CreateObject("SceneCamera");
        camObject->SetTag("Main");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        // Both pickers sit on the camera's object, so 2D and 3D colliders can be hit through the
        // same camera.
        camObject->AddComponent<Picker2D>();
        camObject->AddComponent<Picker3D>();
        events = world.CreateObject("EventDispatcher")->AddComponent<UiEventSystem>();
    }
    // The project settings are shared too: a test that loads its own sorting layers would
    // otherwise pass them on to the next one.
    void TearDown() override {
        Screen::ResetForTests();
        ProjectSettings::Current().ResetToDefaults();
    }

    // A 2 x 2 box collider at a world point.
    SceneObject* Collider(const std::string& name, Vector2 at, Transform* parent = nullptr) {
        // The position is set after parenting, so the given point is where the box ends up in the
        // world. A box centred there reaches 108 pixels to each side: at (0, 0) it covers x 852 to
        // 1068 and y 432 to 648.
        SceneObject* o = world.CreateObject(name, parent);
        o->transform().SetPosition({at.x, at.y, 0});
        o->AddComponent<BoxShape2D>()->SetSize({2, 2});
        return o;
    }
    // Screen y grows upward like world y: (3, 0) becomes (1284, 540) and (0, 3) becomes (960,
    // 864). The name matches the Screen class, yet Screen::ResetForTests() still compiles in the
    // fixture because a name before :: is never looked up as a function.
    static Vector2 Screen(Vector2 worldPoint) { return {960 + worldPoint.x * 108, 540 + worldPoint.y * 108}; }

    // Events noted before the call are dropped, including those of earlier world.Step calls, so
    // the result covers exactly these frames.
    std::vector<std::string> Run(int frames) {
        g_events.clear();
        world.Step(frames);
        return g_events;
    }

    // Owns the objects behind the two raw pointers below, which SetUp fills and which stay valid
    // while those objects exist.
    World world;
    Camera* camera = nullptr;
    UiEventSystem* events = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(UiEventSystemTest, TapOnAColliderUnderTheCamera) {
    Collider("door", {0, 0})->AddComponent<AllProbe>();
    EXPECT_EQ(UiEventSystem::current(), events);
    // Id 0 is a touch. A tap takes two frames, down in the first and up in the second, which is
    // why the two halves can be checked one by one.
    InputInjector::Tap(Screen({0.5f, 0.5f}), 0);
    EXPECT_EQ(Run(1), (Events{"door.PointerEnter", "door.PointerDown", "door.InitializePotentialDrag"}));
    EXPECT_EQ(Run(1), (Events{"door.PointerUp", "door.PointerClick", "door.PointerExit"}));
    // Idle frames after the touch has ended must not bring its hover back.
    EXPECT_EQ(Run(3), Events{});
    // A mouse tap: the mouse stays over the door afterwards.
    InputInjector::Tap(Screen({0, 0}));
    EXPECT_EQ(Run(2), (Events{"door.PointerEnter", "door.PointerDown", "door.InitializePotentialDrag",
                              "door.PointerUp", "door.PointerClick"}));
    // 540 pixels right of the centre, well outside the door's box, so the mouse hover ends.
    InputInjector::MouseMove(Screen({5, 0}));
    EXPECT_EQ(Run(1), (Events{"door.PointerExit"}));
}

TEST_F(UiEventSystemTest, DragThreshold) {
    struct Case {
        const char* what;
        float pixels;
        bool drags;
    };
    const Case cases[] = {{"short of 10 px", 9.0f, false}, {"exactly 10 px", 10.0f, true}, {"far", 100.0f, true}};
    for (const Case& c : cases) {
        SceneObject* door = Collider("door", {0, 0});
        door->AddComponent<AllProbe>();
        Vector2 from = Screen({0, 0});
        // Takes six frames: one down, four moves of a quarter of the distance each, and one up.
        // The distance is measured from the press, so 10 pixels in steps of 2.5 reaches the
        // threshold on move 4, while 100 in steps of 25 passes it on move 1.
        InputInjector::Drag(from, from + Vector2(c.pixels, 0), 4, 3);
        Events seen = Run(6);
        Events expected{"door.PointerEnter", "door.PointerDown", "door.InitializePotentialDrag"};
        // The choice between move 1 and move 4 fits the lengths in the table. A 20 pixel case, at
        // 5 per move, would begin on move 2, so a length between 10 and 40 needs its own value
        // here.
        if (c.drags) {
            // The drag begins on the first move past the threshold and sends a
            // drag for every move.
            int firstDragMove = c.pixels >= 40.0f ? 1 : 4;
            for (int move = 1; move <= 4; ++move) {
                if (move == firstDragMove) expected.push_back("door.BeginDrag");
                if (move >= firstDragMove) expected.push_back("door.Drag");
            }
            // Even the 100 pixel drag ends inside the box, which reaches 108 pixels from its
            // centre, so the door is its own drop target. It is also both press and drag target,
            // so its up waits for the release instead of coming when the drag begins.
            expected.insert(expected.end(), {"door.PointerUp", "door.Drop", "door.EndDrag", "door.PointerExit"});
        } else {
            expected.insert(expected.end(), {"door.PointerUp", "door.PointerClick", "door.PointerExit"});
        }
        EXPECT_EQ(seen, expected) << c.what;
        // Each case makes its own door at the same point; one left behind would be stacked under
        // the next.
        world.DestroyNow(*door);
    }
}

TEST_F(UiEventSystemTest, DragDataAndDropTarget) {
    SceneObject* piece = Collider("piece", {0, 0});
    auto* probe = piece->AddComponent<AllProbe>();
    SceneObject* slot = Collider("slot", {4, 0});
    slot->AddComponent<DropProbe>();
    InputInjector::Drag(Screen({0, 0}), Screen({4, 0}), 4, 7);
    // The down and the four moves, stopping before the release, so the probe's last event is the
    // drag of the final move.
    world.Step(5);
    EXPECT_TRUE(probe->last.dragging);
    EXPECT_EQ(probe->last.pointerId, 7);
    EXPECT_EQ(probe->last.pressPosition, Screen({0, 0}));
    // The movement of a single frame, not the distance from the press: 432 pixels in four moves is
    // 108 each.
    EXPECT_EQ(probe->last.delta, Vector2(108, 0));
    EXPECT_EQ(probe->last.dragTarget.get(), piece);
    // The pointer left the piece in an earlier frame, so no exit shows up here. Up and end-drag
    // still go to the piece, and only the drop goes by what now lies under the pointer.
    EXPECT_EQ(Run(1), (Events{"piece.PointerUp", "slot.Drop", "piece.EndDrag"}));
}

TEST_F(UiEventSystemTest, ClickNeedsTheSameClickHandlerAtDownAndUp) {
    Collider("a", {0, 0})->AddComponent<ClickProbe>();
    Collider("b", {3, 0})->AddComponent<ClickProbe>();
    // Neither has a drag handler, so moving does not start a drag.
    InputInjector::PointerDown(-1, Screen({0, 0}));
    world.Step();
    InputInjector::PointerMove(-1, Screen({3, 0}));
    world.Step();
    InputInjector::PointerUp(-1, Screen({3, 0}));
    EXPECT_EQ(Run(1), Events{}) << "released over another click handler";
    // Same press again, but the pointer comes back before the release. The click handler found at
    // down is kept while passing over b, so it matches once more.
    InputInjector::PointerDown(-1, Screen({0, 0}));
    world.Step();
    InputInjector::PointerMove(-1, Screen({3, 0}));
    world.Step();
    InputInjector::PointerMove(-1, Screen({0.2f, 0}));
    world.Step();
    // About 22 pixels from the press, more than the drag threshold, yet still a click because no
    // drag handler was found at down.
    InputInjector::PointerUp(-1, Screen({0.2f, 0}));
    EXPECT_EQ(Run(1), (Events{"a.PointerClick"})) << "back over the first one";
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestEnabledHandler) {
    SceneObject* room = world.CreateObject("room");
    room->AddComponent<ClickProbe>();
    SceneObject* shelf = world.CreateObject("shelf", &room->transform());
    auto* shelfClick = shelf->AddComponent<ClickProbe>();
    // The jar has a collider and no handler, so it is what gets hit and the search for a click
    // handler has to climb to its parents.
    SceneObject* jar = Collider("jar", {0, 0}, &shelf->transform());
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), (Events{"shelf.PointerClick"}));
    shelfClick->SetEnabled(false);
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), (Events{"room.PointerClick"})) << "a disabled handler is passed over";
    jar->SetActive(false);
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), Events{}) << "an inactive object is never hit";
    // Active again, so that the next tap can fail only because of the disabled collider.
    jar->SetActive(true);
    jar->GetComponent<BoxShape2D>()->SetEnabled(false);
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), Events{}) << "a disabled collider is never hit";
}

TEST_F(UiEventSystemTest, EnterAndExitFollowTheHoveredChain) {
    SceneObject* shelf = world.CreateObject("shelf");
    shelf->AddComponent<HoverProbe>();
    // The boxes cover x -3 to -1 and 1 to 3, and "alone" lies above both, so each point used below
    // is over one object at most.
    Collider("left", {-2, 0}, &shelf->transform())->AddComponent<HoverProbe>();
    Collider("right", {2, 0}, &shelf->transform())->AddComponent<HoverProbe>();
    Collider("alone", {0, 3})->AddComponent<HoverProbe>();
    EXPECT_EQ(Run(2), Events{}) << "no mouse has been seen";
    InputInjector::MouseMove(Screen({-2, 0}));
    EXPECT_EQ(Run(1), (Events{"left.PointerEnter", "shelf.PointerEnter"}));
    // The old chain is left, shelf and the new one is right, shelf. They meet at the shelf, so
    // only the parts below it change.
    InputInjector::MouseMove(Screen({2, 0}));
    EXPECT_EQ(Run(1), (Events{"left.PointerExit", "right.PointerEnter"})) << "the shared parent stays entered";
    InputInjector::MouseMove(Screen({0, 3}));
    EXPECT_EQ(Run(1), (Events{"right.PointerExit", "shelf.PointerExit", "alone.PointerEnter"}));
    InputInjector::MouseMove(Screen({0, -4}));
    EXPECT_EQ(Run(1), (Events{"alone.PointerExit"}));
    EXPECT_FALSE(events->IsPointerOverObject(-1));
}

TEST_F(UiEventSystemTest, TopmostAcrossOverlayCanvasesAndCameras) {
    // Overlay canvas with a button at the screen centre.
    RectTransform* canvasRect = RectTransform::Create("Canvas");
    auto* canvas = canvasRect->sceneObject().AddComponent<Canvas>();
    canvasRect->sceneObject().AddComponent<UiHitTester>();
    canvasRect->sceneObject().SetLayer(5);
    // RaycastAll is called below before any frame has run, so the canvas has to take on the
    // screen's size here.
    canvas->ApplyScreenNow();
    RectTransform* button = RectTransform::Create("button", canvasRect);
    button->SetSizeDelta({200, 100});
    button->sceneObject().SetLayer(5);
    auto* image = button->sceneObject().AddComponent<Image>();
    button->sceneObject().AddComponent<ClickProbe>();
    // A second camera drawn above the scene camera, seeing only layer 9.
    SceneObject* topCam = world.CreateObject("TopCamera");
    topCam->transform().SetPosition({0, 0, -10});
    auto* top = topCam->AddComponent<Camera>();
    top->SetDepth(1);
    top->SetCullingMask(1 << 9);
    topCam->AddComponent<Picker2D>();
    // With layer 9 left to the top camera alone, the badge is hit once. If the scene camera saw it
    // as well, the badge would be listed a second time.
    camera->SetCullingMask(~(1 << 9));
    SceneObject* badge = Collider("badge", {0, 0});
    badge->SetLayer(9);
    Collider("door", {0, 0})->AddComponent<ClickProbe>();
    SceneObject* cube = world.CreateObject("cube");
    // A 3D collider at the origin, which comes after the door because a camera's 2D hits go ahead
    // of its 3D hits.
    cube->AddComponent<BoxShape3D>();

    std::vector<std::string> order;
    for (const PointerHit& h : events->RaycastAll(Screen({0, 0}))) order.push_back(h.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"button", "badge", "door", "cube"}));
    std::vector<PointerHit> hits = events->RaycastAll(Screen({0, 0}));
    // An overlay canvas is hit without going through a camera, so this hit has none.
    EXPECT_EQ(hits[0].camera.get(), nullptr);
    EXPECT_EQ(hits[1].camera.get(), top);
    EXPECT_EQ(hits[2].camera.get(), camera);
    // The index is the place in the combined list; the cube is the fourth hit overall although it
    // is the only one from its picker.
    EXPECT_EQ(hits[3].index, 3);
    EXPECT_EQ(hits[0].object->layer(), 5) << "results tell the layer (UI)";

    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), (Events{"button.PointerClick"})) << "only the topmost is pressed";
    // The badge has no handler, so the door below does not get the click.
    image->SetRaycastTarget(false);
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), Events{});
    badge->SetActive(false);
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), (Events{"door.PointerClick"}));
    EXPECT_EQ(events->PickTopmost(Screen({0, 0})), world.Find("door"));
}

TEST_F(UiEventSystemTest, TwoDimensionalHitsBySortingThenDistanceThenAge) {
    // The list runs from back to front, so "Front" is topmost. Without these names the layers
    // given to the sprites below would have no such order.
    ASSERT_TRUE(ProjectSettings::Current().LoadText(R"({"sortingLayers": ["Back", "Default", "Front"]})", "test"));
    auto sprite = Sprite::Create("Images/x", {100, 100});
    auto add = [&](const std::string& name, float z, const std::string& layer, int order) {
        SceneObject* o = Collider(name, {0, 0});
        // Collider leaves z at 0, so the depth is set again here; the camera looks from z -10,
        // which makes -1 nearer than 0.
        o->transform().SetPosition({0, 0, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
    };
    add("old", 0, "Default", 5);
    add("back", 0, "Back", 99);
    add("front", 0, "Front", -3);
    add("new", 0, "Default", 5);
    add("near", -1, "Default", 5);
    add("low", 0, "Default", 0);
    Collider("bare", {0, 0});  // no renderer: the default layer, order 0
    std::vector<std::string> order;
    for (const PointerHit& h : camera->GetComponent<Picker2D>()->Raycast(Screen({0, 0})))
        order.push_back(h.object->name());
    // Layer decides first: front wins with order -3 and back loses with 99. Among the three at
    // Default 5, near is 9 units from the camera against 10, and new was made after old. The bare
    // collider ties with low at order 0 and distance 10, and goes first as the newer.
    EXPECT_EQ(order, (std::vector<std::string>{"front", "near", "new", "old", "bare", "low", "back"}));
}

TEST_F(UiEventSystemTest, PickersRespectMasksAndViewports) {
    Collider("plain", {0, 0});
    Collider("special", {0, 0})->SetLayer(8);
    auto* picker = camera->GetComponent<Picker2D>();
    picker->SetEventMask(1 << 8);
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(picker->Raycast(Screen({0, 0})).size(), 1u);
    EXPECT_EQ(picker->Raycast(Screen({0, 0}))[0].object->name(), "special");
    // The camera now shows only layer 0 while the picker takes only layer 8, so no layer passes
    // both.
    camera->SetCullingMask(1 << 0);
    EXPECT_TRUE(picker->Raycast(Screen({0, 0})).empty()) << "both masks must allow the layer";
    // All bits set lets every layer through the picker, leaving the camera's mask to decide.
    picker->SetEventMask(-1);
    camera->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(picker->Raycast({100, 540}).empty()) << "outside the camera's viewport";
    // With the viewport on the right half, x 960 to 1920, its middle is 1440, and that is where
    // the world origin now appears. One hit and not two, since the camera still shows layer 0
    // alone.
    EXPECT_EQ(picker->Raycast({1440, 540}).size(), 1u);
}

TEST_F(UiEventSystemTest, EventTriggerRunsEntriesAndCapturesItsSubtree) {
    SceneObject* panel = world.CreateObject("panel");
    auto* trigger = panel->AddComponent<EventTrigger>();
    Events seen;
    trigger->AddListener(EventKind::PointerClick, Delegate<UiEventData*>([&](UiEventData* e) {
                             // Listeners receive the base type, so the pointer id is reached
                             // through a checked cast, which gives null for data of another kind.
                             auto* p = dynamic_cast<PointerEventData*>(e);
                             seen.push_back(p != nullptr && p->pointerId == 2 ? "click by 2" : "click by another");
                         }));
    trigger->AddListener(EventKind::BeginDrag, Delegate<UiEventData*>([&](UiEventData*) { seen.push_back("drag"); }));
    trigger->AddListener(EventKind::EndDrag, Delegate<UiEventData*>([&](UiEventData*) {
                             seen.push_back("end");
                             // Adding an entry while the lists run is kept for later.
                             trigger->AddListener(EventKind::Drop, Delegate<UiEventData*>([](UiEventData*) {}));
                         }));
    // The knob handles clicks but not drags, and the plate handles neither, so the two show which
    // events climb to the panel's trigger.
    Collider("knob", {0, 0}, &panel->transform())->AddComponent<ClickProbe>();
    Collider("plate", {3, 0}, &panel->transform());
    InputInjector::Tap(Screen({3, 0}), 2);
    world.Step(2);
    EXPECT_EQ(seen, (Events{"click by 2"}));
    seen.clear();
    InputInjector::Tap(Screen({0, 0}), 2);
    EXPECT_EQ(Run(2), (Events{"knob.PointerClick"})) << "the knob's own click handler is nearer";
    EXPECT_TRUE(seen.empty());
    // Two moves of 108 pixels, so the drag begins on the first. The click entry stays silent
    // because a press that became a drag gives no click.
    InputInjector::Drag(Screen({0, 0}), Screen({2, 0}), 2, 2);
    world.Step(4);
    EXPECT_EQ(seen, (Events{"drag", "end"})) << "the trigger takes the knob's drag";
    // Three entries were added at the start and one by the end-drag listener, which has run once.
    EXPECT_EQ(trigger->entries.size(), 4u);

    // Entries from a scene file.
    auto* loaded = world.CreateObject("loaded")->AddComponent<EventTrigger>();
    JsonReadContext ctx;
    // A kind may be given by name or by number. The number 4 has to keep reading as PointerClick,
    // so renumbering the kinds would break this.
    EXPECT_TRUE(FieldsFromJson(*loaded, Json::parse(R"({"entries": [{"kind": "Drop", "callback": []},
        {"kind": 4, "callback": []}]})"), ctx));
    ASSERT_EQ(loaded->entries.size(), 2u);
    EXPECT_EQ(loaded->entries[0].kind, EventKind::Drop);
    EXPECT_EQ(loaded->entries[1].kind, EventKind::PointerClick);
}

TEST_F(UiEventSystemTest, ExecuteReachesOneObjectOnly) {
    SceneObject* parent = world.CreateObject("parent");
    parent->AddComponent<AllProbe>();
    SceneObject* child = world.CreateObject("child", &parent->transform());
    PointerEventData data = NewPointerEventData();
    EXPECT_EQ(data.pointerId, -1);
    EXPECT_EQ(data.button, 0);
    EXPECT_EQ(data.eventSystem(), events);
    EXPECT_FALSE(Execute(child, EventKind::PointerClick, data)) << "no bubbling";
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(Execute(parent, EventKind::PointerClick, data));
    // The climbing version returns the object whose handler ran, here the parent, where Execute
    // gives only true or false.
    EXPECT_EQ(ExecuteHierarchy(child, EventKind::PointerDown, data), parent);
    EXPECT_EQ(g_events, (Events{"parent.PointerClick", "parent.PointerDown"}));
    UiEventData plain;
    // Pointer and move handlers take their own data types, so plain data for those kinds is
    // refused with an exception.
    EXPECT_THROW(Execute(parent, EventKind::PointerClick, plain), ProgrammingError);
    EXPECT_THROW(Execute(parent, EventKind::Move, plain), ProgrammingError);
    // A null object is not an error; the result just says nothing handled the event.
    EXPECT_FALSE(Execute(nullptr, EventKind::Submit, plain));
}

TEST_F(UiEventSystemTest, SelectedObjectGetsKeyEvents) {
    auto* first = world.CreateObject("first")->AddComponent<AllProbe>();
    auto* second = world.CreateObject("second")->AddComponent<AllProbe>();
    EXPECT_EQ(Run(1), Events{}) << "nothing selected";
    events->SetSelected(&first->sceneObject());
    // Selection events are delivered inside SetSelected, with no frame in between. The log is not
    // cleared before the next call, so the following list still begins with this entry.
    EXPECT_EQ(g_events, (Events{"first.Select"}));
    events->SetSelected(&second->sceneObject());
    EXPECT_EQ(g_events, (Events{"first.Select", "first.Deselect", "second.Select"}));
    InputInjector::Key(KeyCode::RightArrow);
    InputInjector::Key(KeyCode::Return);
    // Update-selected comes ahead of the key events of the same frame.
    EXPECT_EQ(Run(1), (Events{"second.UpdateSelected", "second.Move", "second.Submit"}));
    EXPECT_EQ(second->lastMove, MoveDirection::Right);
    InputInjector::Back();
    EXPECT_EQ(Run(1), (Events{"second.UpdateSelected", "second.Cancel"}));
    EXPECT_TRUE(Input::backKeyDown()) << "the back key stays a polled key";
    events->SetSendNavigationEvents(false);
    InputInjector::Key(KeyCode::UpArrow);
    // The switch stops move, submit and cancel; update-selected is still sent.
    EXPECT_EQ(Run(1), (Events{"second.UpdateSelected"}));
    world.DestroyNow(second->sceneObject());
    EXPECT_EQ(Run(1), Events{});
    // The selection does not keep the object alive and reads as null once it is destroyed.
    EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(UiEventSystemTest, EachPointerIsTrackedAlone) {
    Collider("a", {-3, 0})->AddComponent<AllProbe>();
    Collider("b", {3, 0})->AddComponent<AllProbe>();
    InputInjector::PointerDown(0, Screen({-3, 0}));
    InputInjector::PointerDown(1, Screen({3, 0}));
    world.Step();
    // Half a unit is 54 pixels, enough to begin a drag for touch 1 while staying inside b's box.
    // Touch 0 does not move, so its later release must still be a click.
    InputInjector::PointerMove(1, Screen({3.5f, 0}));
    world.Step();
    InputInjector::PointerUp(1, Screen({3.5f, 0}));
    EXPECT_EQ(Run(1), (Events{"b.PointerUp", "b.Drop", "b.EndDrag", "b.PointerExit"}));
    InputInjector::PointerUp(0, Screen({-3, 0}));
    EXPECT_EQ(Run(1), (Events{"a.PointerUp", "a.PointerClick", "a.PointerExit"}));
    EXPECT_EQ(events->PointerData(0), nullptr) << "a touch's data ends with it";
}

TEST_F(UiEventSystemTest, QuickSecondTapCountsTwoClicks) {
    auto* probe = Collider("bell", {0, 0})->AddComponent<ClickProbe>();
    InputInjector::Tap(Screen({0, 0}));
    world.Step(3);
    // The clicks land on frames 2, 5 and 37. A gap of 3 frames continues the count and one of 32
    // restarts it at 1, so changing the step counts can change the result.
    InputInjector::Tap(Screen({0, 0}));
    world.Step(2);
    EXPECT_EQ(probe->clickCount, 2);
    world.Step(30);
    InputInjector::Tap(Screen({0, 0}));
    world.Step(2);
    EXPECT_EQ(probe->clickCount, 1);
}

TEST_F(UiEventSystemTest, HandlersMayDestroyWhatTheyAreGiven) {
    SceneObject* vase = Collider("vase", {0, 0});
    // Added before AllProbe. The one PointerDown in the list is the one noted here just before the
    // object is destroyed; no second down, drag setup, up, click or exit may follow.
    vase->AddComponent<DownProbe>()->destroySelf = true;
    vase->AddComponent<AllProbe>();
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), (Events{"vase.PointerEnter", "vase.PointerDown"}));
    EXPECT_EQ(world.Find("vase"), nullptr);
}

TEST_F(UiEventSystemTest, NoCurrentSystemMeansNoEvents) {
    Collider("door", {0, 0})->AddComponent<AllProbe>();
    SceneObject* second = world.CreateObject("SecondDispatcher");
    auto* spare = second->AddComponent<UiEventSystem>();
    EXPECT_EQ(UiEventSystem::current(), events) << "the first enabled stays in charge";
    // Disabling the system in charge hands over at once to the other enabled one, without a frame
    // step.
    events->SetEnabled(false);
    EXPECT_EQ(UiEventSystem::current(), spare);
    spare->SetEnabled(false);
    EXPECT_EQ(UiEventSystem::current(), nullptr);
    InputInjector::Tap(Screen({0, 0}), 0);
    EXPECT_EQ(Run(2), Events{});
    // Pointer data can still be made with no system in charge; it just belongs to none.
    PointerEventData orphan = NewPointerEventData();
    EXPECT_EQ(orphan.eventSystem(), nullptr);
}

TEST_F(UiEventSystemTest, DisablingTheSystemEndsDragsAndHovers) {
    Collider("piece", {0, 0})->AddComponent<AllProbe>();
    InputInjector::PointerDown(0, Screen({0, 0}));
    world.Step();
    // 108 pixels, enough for a drag, and right on the edge of the piece's box, which still counts
    // as hovered.
    InputInjector::PointerMove(0, Screen({1, 0}));
    world.Step();
    g_events.clear();
    // End-drag and exit are sent inside this call. The press is abandoned, so there is no up,
    // click or drop.
    events->SetEnabled(false);
    EXPECT_EQ(g_events, (Events{"piece.EndDrag", "piece.PointerExit"}));
}

TEST_F(UiEventSystemTest, AShieldedPointReachesNothingBeneath) {
    Collider("door", {0, 0})->AddComponent<ClickProbe>();
    const Vector2 door = Screen({0, 0});
    // Reaches 50 pixels to each side of the door's centre, less than the 108 of its box, so a
    // strip of the door stays open.
    ScreenShields::Set(7, Rect(door.x - 50, door.y - 50, 100, 100));
    InputInjector::Tap(door);
    EXPECT_EQ(Run(2), Events{});
    // Beside the shield the door is reached; without it, everywhere.
    InputInjector::Tap(Screen({0.8f, 0}));
    EXPECT_EQ(Run(2), (Events{"door.PointerClick"}));
    ScreenShields::Clear(7);
    InputInjector::Tap(door);
    EXPECT_EQ(Run(2), (Events{"door.PointerClick"}));
}

TEST_F(UiEventSystemTest, TapObjectFindsColliderAndUiTargets) {
    Collider("door", {2, 1})->AddComponent<ClickProbe>();
    RectTransform* canvasRect = RectTransform::Create("Canvas");
    // The button's screen point is asked for before any frame has run, so the canvas is sized
    // right away.
    canvasRect->sceneObject().AddComponent<Canvas>()->ApplyScreenNow();
    canvasRect->sceneObject().AddComponent<UiHitTester>();
    RectTransform* button = RectTransform::Create("button", canvasRect);
    button->SetAnchoredPosition({-700, 300});
    button->sceneObject().AddComponent<Image>();
    button->sceneObject().AddComponent<ClickProbe>();
    Vector2 p;
    ASSERT_TRUE(InputInjector::ScreenPointOf(*world.Find("door"), p));
    EXPECT_EQ(p, Screen({2, 1}));
    ASSERT_TRUE(InputInjector::ScreenPointOf(button->sceneObject(), p));
    // The offset counts from the canvas centre: 960 - 700 = 260 and 540 + 300 = 840.
    EXPECT_EQ(p, Vector2(260, 840));
    EXPECT_TRUE(InputInjector::TapObject("door"));
    EXPECT_EQ(Run(2), (Events{"door.PointerClick"}));
    EXPECT_TRUE(InputInjector::TapObject("Canvas/button", 4));
    EXPECT_EQ(Run(2), (Events{"button.PointerClick"}));
    // Created just before the failing call, so that the error it logs is captured.
    LogCapture log;
    EXPECT_FALSE(InputInjector::TapObject("nothing"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "TapObject: no active object \"nothing\""));
}

}  // namespace
}  // namespace engine
