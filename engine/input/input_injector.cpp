/*
 * Makes artificial input by queueing raw events on the current world's InputState, the same queue
 * real input uses. Nothing changes at the call itself; the events take effect when the world
 * applies its queue. Gestures such as Tap, Drag and Key give their events rising frame delays so
 * that each stage is seen in its own frame. TapObject first turns an object into a screen point
 * with ScreenPointOf.
 */
#include "engine/input/input_injector.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Without a world the error is logged and the callers queue nothing.
InputState* S() {
    World* w = World::Current();
    if (w == nullptr) {
        Log::Error("Input injection without a world");
        return nullptr;
    }
    return &w->input();
}

void Pointer(InputEvent::Type type, int id, Vector2 pos, int later) {
    if (InputState* s = S()) {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = pos;
        s->Queue(e, later);
    }
}

void KeyEvent(InputEvent::Type type, KeyCode key, int later) {
    if (InputState* s = S()) {
        InputEvent e;
        e.type = type;
        e.key = key;
        s->Queue(e, later);
    }
}
}  // namespace

// Sends a single event: the pointer stays held until a PointerUp with the same id is applied.
void InputInjector::PointerDown(int pointerId, Vector2 position) {
    Pointer(InputEvent::Type::PointerDown, pointerId, position, 0);
}
void InputInjector::PointerMove(int pointerId, Vector2 position) {
    Pointer(InputEvent::Type::PointerMove, pointerId, position, 0);
}
void InputInjector::PointerUp(int pointerId, Vector2 position) {
    Pointer(InputEvent::Type::PointerUp, pointerId, position, 0);
}
void InputInjector::MouseMove(Vector2 position) {
    Pointer(InputEvent::Type::PointerMove, -1, position, 0);
}

void InputInjector::Tap(Vector2 position, int pointerId) {
    Pointer(InputEvent::Type::PointerDown, pointerId, position, 0);
    // The up comes one frame later; in the same frame the pointer would never be seen as held.
    Pointer(InputEvent::Type::PointerUp, pointerId, position, 1);
}

// Uses the rectangle's centre for UI on a canvas, and otherwise a world point projected by a
// camera that sees the object's layer. On false, screen is left unchanged.
bool InputInjector::ScreenPointOf(const SceneObject& object, Vector2& screen) {
    if (RectTransform* rect = RectTransform::Of(object)) {
        if (Canvas* canvas = rect->canvas()) {
            auto corners = rect->GetWorldCorners();
            // The midpoint of two opposite corners: (100, 50) and (300, 150) give (200, 100).
            Vector3 centre = (corners[0] + corners[2]) * 0.5f;
            Canvas* root = canvas->rootCanvas();
            Camera* camera = root != nullptr ? root->eventCamera() : nullptr;
            if (camera == nullptr) {
                // Overlay canvases live in screen pixels.
                screen = Vector2(centre.x, centre.y);
                return true;
            }
            Vector3 s = camera->WorldToScreen(centre);
            screen = Vector2(s.x, s.y);
            return true;
        }
    }
    // The position is only the fallback, as it may lie away from the shape; the bounds of a 2D
    // collider, a 3D collider or a renderer are preferred, in that order.
    Vector3 centre = object.transform().position();
    if (Collider2D* c2 = object.GetComponent<Collider2D>()) {
        centre = c2->bounds().center;
    } else if (Collider3D* c3 = object.GetComponent<Collider3D>()) {
        centre = c3->bounds().center;
    } else if (Renderer* r = object.GetComponent<Renderer>()) {
        centre = r->bounds().center;
    }
    Camera* camera = Camera::main();
    if (camera == nullptr || !camera->SeesLayer(object.layer())) {
        camera = nullptr;
        std::vector<Camera*> cameras = Camera::allCameras();
        // Searches from the back, so the last camera in the list that sees the layer wins.
        for (auto it = cameras.rbegin(); it != cameras.rend() && camera == nullptr; ++it)
            if ((*it)->SeesLayer(object.layer())) camera = *it;
    }
    if (camera == nullptr) return false;
    Vector3 s = camera->WorldToScreen(centre);
    screen = Vector2(s.x, s.y);
    return true;
}

// True means the point was found and the tap sent there, not that this object received it:
// whatever lies at that point when the events are applied gets the tap.
bool InputInjector::TapObject(std::string_view nameOrPath, int pointerId) {
    SceneObject* object = SceneObject::Find(nameOrPath);
    if (object == nullptr) {
        Log::Error("TapObject: no active object \"" + std::string(nameOrPath) + "\"");
        return false;
    }
    Vector2 screen;
    if (!ScreenPointOf(*object, screen)) {
        Log::Error("TapObject: no camera shows " + object->LogName());
        return false;
    }
    Tap(screen, pointerId);
    return true;
}

void InputInjector::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    Pointer(InputEvent::Type::PointerDown, pointerId, from, 0);
    // With 4 steps from x 0 to 100, the down is in frame 0, moves to 25, 50, 75 and 100 fall in
    // frames 1 to 4, and the up follows in frame 5, so the end point is reached while still held.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Pointer(InputEvent::Type::PointerMove, pointerId, Vector2::LerpUnclamped(from, to, t), i);
    }
    Pointer(InputEvent::Type::PointerUp, pointerId, to, steps + 1);
}

void InputInjector::KeyDown(KeyCode key) {
    KeyEvent(InputEvent::Type::KeyDown, key, 0);
}
void InputInjector::KeyUp(KeyCode key) {
    KeyEvent(InputEvent::Type::KeyUp, key, 0);
}

void InputInjector::Key(KeyCode key) {
    KeyEvent(InputEvent::Type::KeyDown, key, 0);
    KeyEvent(InputEvent::Type::KeyUp, key, 1);
}

// Escape is the key that backKeyDown reads.
void InputInjector::Back() {
    Key(KeyCode::Escape);
}

// Several calls before the next frame add up, because InputState sums scroll events.
void InputInjector::Scroll(Vector2 delta) {
    if (InputState* s = S()) {
        InputEvent e;
        e.type = InputEvent::Type::Scroll;
        e.scroll = delta;
        s->Queue(e, 0);
    }
}

}  // namespace engine
