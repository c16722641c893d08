#pragma once
// RectTransform: the rectangle of a UI object, placed in its parent's
// rectangle by anchors, pivot, anchored position and size delta. It lives
// next to the object's Transform (one per object) and drives the
// Transform's local position: setting the anchored position writes the
// local position, and a local position set directly (a move tween, say)
// reads back as the anchored position.
//
//   anchorMin/anchorMax  normalised corners in the parent rectangle that the
//                        object's corners follow (equal: a point anchor)
//   pivot                normalised point of the object's own rectangle that
//                        sits at its local position (rotation/scale centre)
//   anchoredPosition     pivot offset from the anchor reference point (the
//                        anchors' rectangle interpolated by the pivot)
//   sizeDelta            size minus the anchors' span of the parent size
//   offsetMin/offsetMax  lower-left and upper-right corner offsets from the
//                        anchors
//
// Every setter keeps the other values (changing the anchors keeps the
// anchored position and size delta, so the rectangle may move). When a
// rectangle's size changes its child rectangles follow at once: anchored
// positions are kept and stretched children resize. An object without a
// parent rectangle (a root canvas, or a UI object under a plain Transform)
// measures against a zero-size parent at the parent's origin.
//
// rect() is in local space, relative to the pivot. GetWorldCorners gives
// bottom-left, top-left, top-right, bottom-right.

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Canvas;
class SceneObject;
class Transform;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    ~RectTransform() override;

    // Makes an active UI object (Transform + RectTransform) under `parent`
    // (null: a root of the active scene) and returns its RectTransform.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent);
    // The RectTransform of an object, or null.
    static RectTransform* Of(const SceneObject& object);
    static RectTransform* Of(const Component& component);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // With the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);

    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    // Current width and height.
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis, keeping the anchors (sizeDelta changes).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge at `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local space and world space: bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent object's RectTransform, or null.
    RectTransform* parentRect() const;
    // The nearest Canvas at or above this object (enabled or not), or null.
    Canvas* canvas() const;

    // Maps a screen point (pixels, origin lower-left) onto this rectangle's
    // plane, in its local space: through the camera of a camera or world
    // canvas, straight for an overlay canvas. False when the point's ray
    // misses the plane or the object is on no canvas.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    // The same, as a world point on the plane.
    bool ScreenPointToWorld(Vector2 screenPoint, Vector3& world) const;
    // True when the screen point falls inside rect().
    bool ContainsScreenPoint(Vector2 screenPoint) const;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // Anchor reference point in the parent's local space (parent pivot at 0).
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    // Runs `change` on this rectangle's geometry so that the anchored
    // positions of this rectangle and of its descendants stay as they were
    // (descendants whose size follows a changed size included), then marks
    // layouts for rebuild.
    void ChangeGeometry(const std::function<void()>& change, bool keepOwnPosition = true);
    void MarkLayoutDirty();

    friend class Canvas;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
