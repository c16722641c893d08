/*
 * Turns trigger callbacks into enter, stay and exit hooks, using enterSceneObjects to remember
 * which objects are inside.
 */
#include "framework/area/base_trigger_area.h"

#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

void BaseTriggerArea::OnTrigger2DEnter(engine::Collider2D& other) {
    if (!IsCanEnter() || !CheckValid(other)) return;
    // The object is listed before the hook runs, so IsTriggerIn is already true inside
    // OnEnterTrigger.
    if (!enterSceneObjects.Add(other.sceneObject())) return;
    OnEnterTrigger();
}

void BaseTriggerArea::OnTrigger2DStay(engine::Collider2D& other) {
    // Stay checks the tags alone, not IsCanEnter or the list.
    if (CheckValid(other)) OnStayTrigger(other);
}

void BaseTriggerArea::OnTrigger2DExit(engine::Collider2D& other) {
    if (!IsCanExit() || enterSceneObjects.empty() || !CheckValid(other)) return;
    enterSceneObjects.Remove(other.sceneObject());
    OnExitTrigger();
}

void BaseTriggerArea::OnDisabled() {
    BaseColliderArea::OnDisabled();
    if (enterSceneObjects.empty()) return;
    // Clearing first makes IsTriggerIn false by the time OnExitTrigger runs.
    enterSceneObjects.Clear();
    OnExitTrigger();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseTriggerArea, "VyrGame.BaseTriggerArea") { t.Base<VyrGame::BaseColliderArea>(); }
