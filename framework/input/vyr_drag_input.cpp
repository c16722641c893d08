/*
 * Lets one pointer own a drag and passes its events to the protected drag hooks, and converts
 * between screen and world positions for subclasses. OnBeginDrag claims the drag by setting
 * dragFingerId and the shared currentDrag; OnDrag and OnEndDrag act only for that pointer. Both
 * ways out, the end event and disabling, release the claim through FinishDrag and then call
 * OnDragEndHandle.
 */
#include "framework/input/vyr_drag_input.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrDragInput, "VyrGame.VyrDragInput") {
    t.Base<VyrGame::VyrUIInput>();
    t.Field("autoFindCanvas", &VyrGame::VyrDragInput::autoFindCanvas);
    t.Field("renderCanvas", &VyrGame::VyrDragInput::renderCanvas);
    t.Field("allowMultiDrag", &VyrGame::VyrDragInput::allowMultiDrag);
    t.Field("controlEnable", &VyrGame::VyrDragInput::controlEnable);
}

namespace VyrGame {

engine::Ref<engine::SceneObject> VyrDragInput::currentDrag;

void VyrDragInput::SetControlEnable(bool value) {
    if (value == controlEnable) return;
    controlEnable = value;
    ControlStateChanged();
}

void VyrDragInput::OnAwake() {
    VyrUIInput::OnAwake();
    if (autoFindCanvas) {
        // If there is a Graphic, its root canvas replaces any assigned renderCanvas, even with
        // none when it has no canvas. Without a Graphic the assigned one stays.
        if (auto* graphic = GetComponent<engine::Graphic>()) {
            engine::Canvas* canvas = graphic->canvas();
            renderCanvas = canvas != nullptr ? canvas->rootCanvas() : nullptr;
        }
    }
    // Taken only here: a renderCanvas assigned later changes ExchangeToScreenPosition, but
    // GetWorldPos keeps using the main camera.
    if (renderCanvas) canvasRect = renderCanvas->rectTransform();
}

void VyrDragInput::OnBeginDrag(engine::PointerEventData& e) {
    if (!controlEnable) return;
    const bool free = allowMultiDrag ? dragFingerId == kNoDrag : !currentDrag;
    if (!free) return;
    dragFingerId = e.pointerId;
    // Set before the hook runs, so OnDragBeginHandle already sees this object as the current drag.
    currentDrag = sceneObject();
    OnDragBeginHandle(e.position, e.position);
}

void VyrDragInput::OnDrag(engine::PointerEventData& e) {
    if (dragFingerId == kNoDrag || e.pointerId != dragFingerId) return;
    OnDragMoveHandle(e.position, e.delta);
}

void VyrDragInput::OnEndDrag(engine::PointerEventData& e) {
    if (dragFingerId == kNoDrag || e.pointerId != dragFingerId) return;
    // The claim is released before the hook, so a hook that disables this component does not cause
    // a second end through OnDisabled.
    FinishDrag();
    OnDragEndHandle(e.position);
}

void VyrDragInput::OnDisabled() {
    VyrUIInput::OnDisabled();
    if (dragFingerId == kNoDrag) return;
    FinishDrag();
    OnDragEndHandle({0.0f, 0.0f});
}

void VyrDragInput::FinishDrag() {
    dragFingerId = kNoDrag;
    // A multi-drag component may have taken over currentDrag in the meantime; clearing it
    // unconditionally would let another drag start beside that one.
    if (currentDrag.get() == &sceneObject()) currentDrag = nullptr;
}

engine::Vector3 VyrDragInput::ExchangePosition(engine::Vector2 screenPos) const { return GetWorldPos(screenPos); }

engine::Vector3 VyrDragInput::GetWorldPos(engine::Vector2 fingerPos) const {
    if (canvasRect) {
        engine::Vector3 world;
        if (!engine::ui::ScreenPointToPlane(*canvasRect, nullptr, fingerPos, world)) return engine::Vector3::zero();
        return world;
    }
    return GetWorldPos(fingerPos, engine::Camera::main());
}

engine::Vector3 VyrDragInput::GetWorldPos(engine::Vector2 fingerPos, const engine::Camera* camera) const {
    return VyrTool::ScreenToWorldPos(fingerPos, camera);
}

engine::Vector3 VyrDragInput::ExchangeToScreenPosition(engine::Vector2 worldPos) const {
    const engine::Vector3 point(worldPos.x, worldPos.y, 0.0f);
    if (!renderCanvas) return point;
    switch (renderCanvas->renderMode()) {
        case engine::CanvasRenderMode::Camera:
            // A camera canvas with no camera assigned has nothing to project with, so the point is
            // returned unchanged.
            if (renderCanvas->worldCamera()) return VyrTool::WorldToScreenPos(point, renderCanvas->worldCamera().get());
            return point;
        case engine::CanvasRenderMode::World: return VyrTool::WorldToScreenPos(point, engine::Camera::main());
        case engine::CanvasRenderMode::Overlay: return point;
    }
    // Reached only by a mode value outside the three cases; it keeps the function returning a
    // value there.
    return point;
}

}  // namespace VyrGame
