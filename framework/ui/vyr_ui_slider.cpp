/*
 * Turns pointer events on the track and the thumb into values and callbacks. OnStart hooks the
 * handlers to the listeners; each handler stops at once while control is off, otherwise it sets
 * the value where needed before it raises its lists, so listeners read the new value. A track
 * event takes the value under the pointer, while a thumb drag adds the offset that ThumbDown
 * stored, so ThumbDown has to run before ThumbDrag.
 */
#include "framework/ui/vyr_ui_slider.h"

#include "engine/core/guarded.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/reflect/type_registry.h"
#include "framework/ui/ui_event_listener.h"

ENGINE_REFLECT(VyrGame::VyrUISlider, "VyrGame.VyrUISlider") {
    using S = VyrGame::VyrUISlider;
    t.Base<VyrGame::VyrUIProgressBar>();
    t.Field("onPress", &S::onPress);
    t.Field("onRelease", &S::onRelease);
    t.Field("onDragStart", &S::onDragStart);
    t.Field("onDragEnd", &S::onDragEnd);
    t.Property("controlEnable", &S::ControlEnable, &S::SetControlEnable);
}

namespace VyrGame {

namespace {
bool HasCollider(const engine::SceneObject& go) {
    return go.GetComponent<engine::Collider3D>() != nullptr || go.GetComponent<engine::Collider2D>() != nullptr;
}
}  // namespace

bool VyrUISlider::isColliderEnabled() const {
    // A 3D collider, when present, decides alone: if it is disabled the 2D one is not consulted.
    if (auto* c3 = GetComponent<engine::Collider3D>()) return c3->enabled();
    if (auto* c2 = GetComponent<engine::Collider2D>()) return c2->enabled();
    return false;
}

void VyrUISlider::OnPan(engine::Vector2 delta) {
    if (enabled() && isColliderEnabled() && controlEnable) VyrUIProgressBar::OnPan(delta);
}

void VyrUISlider::OnStart() {
    // The base start runs first, so the bar is set up before a pointer event can reach the
    // handlers.
    VyrUIProgressBar::OnStart();
    UIEventListener* track = UIEventListener::Get(&sceneObject());
    track->onPressDown = UIEventListener::VoidDelegate(this, &VyrUISlider::TrackDown);
    track->onPressUp = UIEventListener::VoidDelegate(this, &VyrUISlider::TrackUp);
    track->onDrag = UIEventListener::VoidDelegate(this, &VyrUISlider::TrackDrag);
    track->onDragEnd = UIEventListener::VoidDelegate(this, &VyrUISlider::DragEnd);
    if (thumb && HasCollider(thumb->sceneObject())) {
        UIEventListener* knob = UIEventListener::Get(&thumb->sceneObject());
        knob->onPressDown = UIEventListener::VoidDelegate(this, &VyrUISlider::ThumbDown);
        knob->onPressUp = UIEventListener::VoidDelegate(this, &VyrUISlider::ThumbUp);
        knob->onDrag = UIEventListener::VoidDelegate(this, &VyrUISlider::ThumbDrag);
        knob->onDragEnd = UIEventListener::VoidDelegate(this, &VyrUISlider::DragEnd);
    }
}

void VyrUISlider::RaiseDragFinished() {
    auto snapshot = onDragFinished.Get();
    if (!snapshot) return;
    // Handlers run from the snapshot, so one that changes the list does not disturb this loop, and
    // each has its own guard.
    for (const auto& handler : *snapshot) engine::RunGuarded("VyrUISlider.onDragFinished", [&] { handler(); });
}

void VyrUISlider::TrackDown(engine::SceneObject*, engine::PointerEventData* e) {
    if (!controlEnable) return;
    Set(ScreenToValue(e->position), true);
    onPress.Invoke();
}

void VyrUISlider::TrackUp(engine::SceneObject*, engine::PointerEventData* e) {
    if (!controlEnable) return;
    Set(ScreenToValue(e->position), true);
    RaiseDragFinished();
    onRelease.Invoke();
}

void VyrUISlider::TrackDrag(engine::SceneObject*, engine::PointerEventData* e) {
    if (!controlEnable) return;
    Set(ScreenToValue(e->position), true);
    onDragStart.Invoke();
}

void VyrUISlider::ThumbDown(engine::SceneObject*, engine::PointerEventData* e) {
    if (!controlEnable) return;
    // value() is the snapped value, so on a stepped bar the offset is measured from the stop. With
    // value 0.3 and the pointer at 0.25 it is 0.05, and dragging to 0.6 asks for 0.65.
    mOffset = value() - ScreenToValue(e->position);
    onPress.Invoke();
}

void VyrUISlider::ThumbUp(engine::SceneObject*, engine::PointerEventData*) {
    if (!controlEnable) return;
    RaiseDragFinished();
    onRelease.Invoke();
}

void VyrUISlider::ThumbDrag(engine::SceneObject*, engine::PointerEventData* e) {
    if (!controlEnable) return;
    // The sum can leave 0 to 1 when the pointer passes an end of the track; Set clamps it.
    Set(mOffset + ScreenToValue(e->position), true);
    onDragStart.Invoke();
}

void VyrUISlider::DragEnd(engine::SceneObject*, engine::PointerEventData*) {
    // Control switched off in mid-drag silences the end as well, so a listener cannot count on
    // one.
    if (!controlEnable) return;
    onDragEnd.Invoke();
}

}  // namespace VyrGame
