/*
 * Pans a UI element by moving its local position with the pointer, scaled by the zoom and held
 * inside a box, and registers the tunable fields for reflection.
 */
#include "framework_data/util/drag_ui_controller.h"

#include "engine/core/transform.h"
#include "engine/math/math_util.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

engine::Vector3 GameUtilsClass::DragUIController::Position() const {
    return transform().position();
}

void GameUtilsClass::DragUIController::HandleDrag(engine::PointerEventData& e) {
    // Returning here also leaves the stored delta at its last unlocked value.
    if (lockController) return;
    delta_ = e.delta;
    engine::Vector3 p = transform().localPosition();
    // With parentZoom 2 and max.x 100, a delta of 10 from x = 98 asks for 103 and stops at 100.
    p.x = engine::math::Clamp(p.x + delta_.x / parentZoom, min.x, max.x);
    p.y = engine::math::Clamp(p.y + delta_.y / parentZoom, min.y, max.y);
    transform().SetLocalPosition(p);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::GameUtilsClass::DragUIController, "VyrGame.GameUtilsClass.DragUIController") {
    t.Field("min", &VyrGame::GameUtilsClass::DragUIController::min);
    t.Field("max", &VyrGame::GameUtilsClass::DragUIController::max);
    t.Field("parentZoom", &VyrGame::GameUtilsClass::DragUIController::parentZoom);
    t.Field("lockController", &VyrGame::GameUtilsClass::DragUIController::lockController);
}
