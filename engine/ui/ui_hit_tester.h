#pragma once
// UiHitTester: on a root canvas, answers which of its graphics lie under a
// screen point, topmost first. The UI event system asks every active tester
// and orders the canvases (overlay canvases by sorting order, higher first;
// camera and world canvases with their camera).
//
// A graphic is hit when its object is active, the component enabled,
// raycastTarget on, the point inside its shape (Graphic::ContainsLocalPoint
// on the rectangle's plane), inside every ClipRect above it, and no enabled
// CanvasGroup above it (up to one ignoring its parents) has blocksRaycasts
// off. Alpha does not matter. Order: reverse draw order, which is reverse
// pre-order of the canvas's tree (later siblings and children on top).
// Overlay canvases map the screen point straight onto the rectangle planes;
// camera and world canvases go through their camera's ray (and are hit only
// inside that camera's viewport). A tester answers for a root canvas and
// its whole tree, nested canvases included; on a nested canvas it answers
// nothing (the root's tester covers it).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class SceneObject;

struct UiHit {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;  // the graphic's object
    Vector3 worldPosition;    // on the graphic's plane
    float distance = 0.0f;    // depth along the camera's view axis (0 for overlay canvases)
    int depth = 0;            // draw index in the canvas (higher on top)
    int sortingOrder = 0;     // of the canvas
};

class UiHitTester : public Component {
  public:
    UiHitTester();
    ~UiHitTester() override;

    // Hits at the screen point, topmost first; appended to `out`.
    void Raycast(Vector2 screenPoint, std::vector<UiHit>& out) const;
    std::vector<UiHit> Raycast(Vector2 screenPoint) const;

    // The canvas on the same object (null when none).
    Canvas* canvas() const;
    // Its render mode's camera (null for overlay canvases).
    Camera* eventCamera() const;
    int sortingOrder() const;

    // Testers of the current world that are enabled on active objects with
    // a canvas, in creation order.
    static std::vector<UiHitTester*> Active();
    // Hits of every active overlay canvas, ordered by sorting order (higher
    // first, then later-created first), each topmost first.
    static std::vector<UiHit> RaycastOverlays(Vector2 screenPoint);
    // Hits of the active camera and world canvases seen through `camera`,
    // by sorting order, topmost first.
    static std::vector<UiHit> RaycastForCamera(const Camera& camera, Vector2 screenPoint);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
