#pragma once
// A progress bar the player sets by pressing or dragging. On its first
// frame it wires the UIEventListener of its own object (the track) and,
// when the thumb's object has a collider, of the thumb:
//   track down  -> value under the pointer, onPress
//   track up    -> value under the pointer, onDragFinished, onRelease
//   track drag  -> value under the pointer, onDragStart (every step)
//   thumb down  -> remembers value minus pointer value, onPress
//   thumb up    -> onDragFinished, onRelease
//   thumb drag  -> remembered offset plus pointer value, onDragStart
//   drag end    -> onDragEnd
// Nothing happens while ControlEnable is false.

#include "engine/core/scene_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/reflect/callback_list.h"
#include "framework/ui/vyr_ui_progress_bar.h"

namespace VyrGame {

class VyrUISlider : public VyrUIProgressBar {
  public:
    VyrUISlider() { currentValue = 1.0f; }

    engine::CallbackList<> onPress;
    engine::CallbackList<> onRelease;
    engine::CallbackList<> onDragStart;
    engine::CallbackList<> onDragEnd;

    bool ControlEnable() const { return controlEnable; }
    void SetControlEnable(bool value) { controlEnable = value; }
    // The slider's own object has an enabled 3D collider, or else an
    // enabled 2D collider.
    bool isColliderEnabled() const;

    void ExcutePressEvent() { onPress.Invoke(); }
    void ExcuteReleaseEvent() { onRelease.Invoke(); }
    void ExcuteDragStartEvent() { onDragStart.Invoke(); }
    void ExcuteDragEndEvent() { onDragEnd.Invoke(); }

    // Passed on only while enabled, with an enabled collider and control.
    void OnPan(engine::Vector2 delta) override;

  protected:
    void OnStart() override;

  private:
    void TrackDown(engine::SceneObject* go, engine::PointerEventData* e);
    void TrackUp(engine::SceneObject* go, engine::PointerEventData* e);
    void TrackDrag(engine::SceneObject* go, engine::PointerEventData* e);
    void ThumbDown(engine::SceneObject* go, engine::PointerEventData* e);
    void ThumbUp(engine::SceneObject* go, engine::PointerEventData* e);
    void ThumbDrag(engine::SceneObject* go, engine::PointerEventData* e);
    void DragEnd(engine::SceneObject* go, engine::PointerEventData* e);
    void RaiseDragFinished();

    float mOffset = 0.0f;
    bool controlEnable = true;
};

}  // namespace VyrGame
