#pragma once
// VyrDragInput: a one-pointer drag on top of VyrUIInput, with screen-to-world
// conversion. The engine sends begin drag (after its own threshold), drag
// for every move, then end drag; this base adds no threshold.
//
// One drag at a time program-wide: currentDrag is the object whose drag is
// in progress; a component without allowMultiDrag starts only while it is
// none. A component with allowMultiDrag starts while it has no drag of its
// own, and still becomes currentDrag. Events of other pointers than the
// dragging one are ignored. Ending the drag, or disabling the component
// mid-drag (end position (0, 0)), always calls OnDragEndHandle.
#include <climits>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/input/vyr_ui_input.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace VyrGame {

class VyrDragInput : public VyrUIInput {
  public:
    static constexpr int kNoDrag = INT_MIN;

    // The object whose drag is in progress (none between drags).
    static engine::Ref<engine::SceneObject> currentDrag;

    bool autoFindCanvas = false;
    engine::Ref<engine::Canvas> renderCanvas;
    bool allowMultiDrag = false;
    bool controlEnable = true;
    int dragFingerId = kNoDrag;
    engine::Ref<engine::RectTransform> canvasRect;

    bool ControlEnable() const { return controlEnable; }
    // A change calls ControlStateChanged; a drag in progress goes on.
    void SetControlEnable(bool value);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  protected:
    void OnAwake() override;
    void OnDisabled() override;

    virtual void OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) {
        (void)fingerPos;
        (void)startPos;
    }
    virtual void OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) {
        (void)fingerPos;
        (void)delta;
    }
    virtual void OnDragEndHandle(engine::Vector2 fingerPos) { (void)fingerPos; }
    virtual void ControlStateChanged() {}

    // Screen to world: onto the plane of canvasRect (as an overlay canvas,
    // zero when the plane is not met), else GetWorldPos with the main camera.
    engine::Vector3 ExchangePosition(engine::Vector2 screenPos) const;
    // (x, y, 0) through the canvas's camera (camera canvas), the main camera
    // (world canvas), or unchanged (overlay or no canvas).
    engine::Vector3 ExchangeToScreenPosition(engine::Vector2 worldPos) const;
    engine::Vector3 GetWorldPos(engine::Vector2 fingerPos) const;
    // The camera ray through the point at world z = 0.
    engine::Vector3 GetWorldPos(engine::Vector2 fingerPos, const engine::Camera* camera) const;

  private:
    void FinishDrag();
};

}  // namespace VyrGame
