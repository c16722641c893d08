/*
 * Adds listener lists to the 2D area's hooks: each override runs the base hook first and then its
 * list, so listeners see whatever the base has already done.
 */
#include "framework/area/trigger_area.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void TriggerArea::OnEnterTrigger() {
    BaseTriggerArea::OnEnterTrigger();
    enterHandles.Invoke();
}

void TriggerArea::OnStayTrigger(engine::Collider2D& other) {
    BaseTriggerArea::OnStayTrigger(other);
    stayHandles.Invoke();
}

void TriggerArea::OnExitTrigger() {
    BaseTriggerArea::OnExitTrigger();
    exitHandles.Invoke();
}

}  // namespace VyrGame

// The registered names are separate string literals, so renaming a member does not rename its
// field here.
ENGINE_REFLECT(VyrGame::TriggerArea, "VyrGame.TriggerArea") {
    t.Base<VyrGame::BaseTriggerArea>();
    t.Field("enterHandles", &VyrGame::TriggerArea::enterHandles);
    t.Field("exitHandles", &VyrGame::TriggerArea::exitHandles);
    t.Field("stayHandles", &VyrGame::TriggerArea::stayHandles);
}
