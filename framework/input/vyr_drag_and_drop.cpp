/*
 * Turns the finger positions of VyrDragInput into movement of one transform and looks up what lies
 * under the drop point. The begin hook chooses that transform, either the dragged object itself or
 * a fresh copy, and stores it in mTransform; the move and end hooks work on it and do nothing
 * while it is none. In each phase the virtual hook (DragBegin, DragMove, DragEnd) runs before the
 * matching callback list. mTransform is kept after the drag, which lets ResetToOriginalPos put the
 * object back later.
 */
#include "framework/input/vyr_drag_and_drop.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrDragAndDrop, "VyrGame.VyrDragAndDrop") {
    using C = VyrGame::VyrDragAndDrop;
    t.Base<VyrGame::VyrDragInput>();
    t.Field("cloneOnDrag", &C::cloneOnDrag);
    t.Field("useOffset", &C::useOffset);
    t.Field("dropLayerMask", &C::dropLayerMask);
    t.Field("checkAnchor", &C::checkAnchor);
    t.Field("dragTarget", &C::dragTarget);
    t.Field("onDragBegin", &C::onDragBegin);
    t.Field("onDrag", &C::onDrag);
    t.Field("onDragEnd", &C::onDragEnd);
    t.Field("dragColl", &C::dragColl);
}

namespace VyrGame {

engine::Transform& VyrDragAndDrop::DragTransform() const {
    return dragTarget ? dragTarget->transform() : transform();
}

void VyrDragAndDrop::OnAwake() {
    VyrDragInput::OnAwake();
    // Stored as a local position because ResetToOriginalPos writes it back as one. It is taken
    // once, so later moves of the object do not change where a reset leads.
    originalPos = DragTransform().localPosition();
}

void VyrDragAndDrop::PlaceAtFinger(engine::Vector2 fingerPos) {
    const engine::Vector3 world = GetWorldPos(fingerPos);
    // The whole world position is replaced, z included; without useOffset the object takes the z
    // of the converted finger point.
    mTransform->SetPosition(useOffset ? world + offset : world);
}

void VyrDragAndDrop::OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) {
    VyrDragInput::OnDragBeginHandle(fingerPos, startPos);
    engine::Transform& source = DragTransform();
    if (cloneOnDrag) {
        engine::SceneObject* copy = VyrTool::Instance(&source.sceneObject(), source.parent());
        if (copy == nullptr) return;
        clone_ = copy;
        mTransform = copy->transform();
        if (auto* copyDrag = copy->GetComponent<VyrDragAndDrop>()) copyDrag->SetColliderEnable(false);
    } else {
        mTransform = source;
    }
    // Must be measured before PlaceAtFinger moves the object. An object at (2, 2) grabbed at (1,
    // 1) gets offset (1, 1), so a finger at (4, 1) puts it at (5, 2).
    if (useOffset) offset = mTransform->position() - GetWorldPos(fingerPos);
    PlaceAtFinger(fingerPos);
    // Needs mTransform to be set, and comes before DragBegin so that the hook already sees the
    // collider off.
    SetColliderEnable(false);
    DragBegin(&mTransform->sceneObject());
    onDragBegin.Invoke();
}

void VyrDragAndDrop::OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) {
    VyrDragInput::OnDragMoveHandle(fingerPos, delta);
    if (!mTransform) return;
    PlaceAtFinger(fingerPos);
    DragMove(&mTransform->sceneObject(), GetObjectByScreenPos(fingerPos, dropLayerMask));
    onDrag.Invoke();
}

void VyrDragAndDrop::OnDragEndHandle(engine::Vector2 fingerPos) {
    VyrDragInput::OnDragEndHandle(fingerPos);
    if (!mTransform) return;
    // The copy lives on until the end of the frame, so mTransform can still be used below and in
    // the end hooks.
    if (cloneOnDrag && clone_) VyrTool::DestroyObject(clone_.get());
    SetColliderEnable(true);
    engine::Vector2 dropPoint = fingerPos;
    // With an anchor, the drop is judged at the anchor's position and not at the finger; the
    // conversion to screen depends on the canvas's render mode.
    if (checkAnchor) {
        const engine::Vector3 anchor = checkAnchor->position();
        const engine::Vector3 screen = ExchangeToScreenPosition({anchor.x, anchor.y});
        dropPoint = {screen.x, screen.y};
    }
    DragEnd(&mTransform->sceneObject(), GetObjectByScreenPos(dropPoint, dropLayerMask));
    onDragEnd.Invoke();
}

void VyrDragAndDrop::SetColliderEnable(bool enable) {
    // Before the first drag there is no moved transform yet, so the component's own one is used.
    if (!mTransform) mTransform = transform();
    // An assigned dragColl is switched alone; the moved object's own colliders are then left
    // untouched.
    if (dragColl) {
        dragColl->SetEnabled(enable);
        return;
    }
    engine::SceneObject& moved = mTransform->sceneObject();
    if (auto* c3 = moved.GetComponent<engine::Collider3D>()) c3->SetEnabled(enable);
    if (auto* c2 = moved.GetComponent<engine::Collider2D>()) c2->SetEnabled(enable);
}

engine::SceneObject* VyrDragAndDrop::GetObjectByScreenPos(engine::Vector2 screenPos) const {
    return GetObjectByScreenPos(screenPos, dropLayerMask);
}

engine::SceneObject* VyrDragAndDrop::GetObjectByScreenPos(engine::Vector2 screenPos, int layerMask) const {
    // Without a main camera there is nothing to search through.
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return nullptr;
    return VyrTool::PickObject2D(screenPos, cam, layerMask);
}

void VyrDragAndDrop::ResetToOriginalPos() {
    if (mTransform) mTransform->SetLocalPosition(originalPos);
}

}  // namespace VyrGame
