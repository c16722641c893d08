#pragma once
// The data handed to UI event handlers.
//
//   UiEventData       the base: the event system that sent it, a "used"
//                     mark handlers may set, and the selected object
//   MoveEventData     a move of the selection (arrow keys)
//   PointerEventData  one pointer: id, position, movement, press, drag and
//                     what lies under it
//
// Pointer ids: mouse buttons 0, 1, 2 are -1, -2, -3; touches are ids >= 0
// with button 0; kNoPointer (INT32_MIN) means none.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Component;
class SceneObject;
class UiEventSystem;

// One object under a screen point, as the event system's hit testers report
// it (see UiEventSystem::RaycastAll for the order).
struct PointerHit {
    Ref<SceneObject> object;
    Ref<Component> source;    // the hit tester (UiHitTester, Picker2D, Picker3D)
    Ref<Camera> camera;       // the camera it was seen through (none for overlays)
    Vector3 worldPosition;
    Vector3 worldNormal;
    float distance = 0.0f;    // from the camera (0 for overlay canvases)
    Vector2 screenPosition;
    int sortingLayer = 0;     // draw-order position of the sorting layer
    int sortingOrder = 0;
    int depth = 0;            // draw index inside a canvas (higher on top)
    int index = 0;            // position in the result list

    bool valid() const { return static_cast<bool>(object); }
};

class UiEventData {
  public:
    explicit UiEventData(UiEventSystem* system = nullptr);
    virtual ~UiEventData() = default;

    // The event system that made the data (may be gone or null).
    UiEventSystem* eventSystem() const;
    // The event system's selected object (null without one).
    SceneObject* selectedObject() const;

    bool used() const { return used_; }
    void MarkUsed() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    Ref<UiEventSystem> system_;
    bool used_ = false;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class MoveEventData : public UiEventData {
  public:
    using UiEventData::UiEventData;
    Vector2 vector;
    MoveDirection direction = MoveDirection::None;
};

class PointerEventData : public UiEventData {
  public:
    explicit PointerEventData(UiEventSystem* system = nullptr);

    int pointerId = -1;
    Vector2 position;       // screen pixels, origin lower-left
    Vector2 delta;          // movement since the previous frame's position
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    int button = 0;         // 0 left or touch, 1 right, 2 middle
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press

    // The object hovered (the deepest of the hovered chain) and the chain
    // itself, deepest first.
    Ref<SceneObject> hoverTarget;
    std::vector<Ref<SceneObject>> hovered;
    // The press target (nearest down handler, else nearest click handler)
    // and the object actually hit at the press.
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> pressedObject;
    // The press target of the previous press (for counting multi-clicks).
    Ref<SceneObject> previousPress;
    // The nearest click handler found at the press.
    Ref<SceneObject> clickTarget;
    // The drag target (nearest drag handler at the press).
    Ref<SceneObject> dragTarget;

    PointerHit currentHit;  // what lies under the pointer now
    PointerHit pressHit;    // what lay under it at the press

    // A click may still follow (cleared once a drag begins).
    bool clickPending = false;
    bool dragging = false;
    // False (set by an initialize-potential-drag handler): the drag begins
    // at the first move, without the threshold.
    bool useDragThreshold = true;

    bool moved() const { return delta.sqrMagnitude() > 0.0f; }
    bool scrolled() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    // The camera of the current hit (null for overlay canvases).
    Camera* hoverCamera() const;
    Camera* pressCamera() const;
    // "<pointer id> at (x, y)" and the targets, for log lines.
    std::string ToString() const;
};

}  // namespace engine
