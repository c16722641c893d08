/*
 * Reparents a transform as a one-way on action; turning off leaves the new parent in place.
 */
#include "framework/trigger/change_parent_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void ChangeParentTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (!target) return;
    // For an unrotated, unscaled parent at x 4, a root target at x 6 gets local x 2, or keeps 6
    // with setPositionZero.
    target->SetParent(newParent.get(), !setPositionZero);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::ChangeParentTrigger, "VyrGame.ChangeParentTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("target", &VyrGame::ChangeParentTrigger::target);
    t.Field("newParent", &VyrGame::ChangeParentTrigger::newParent);
    t.Field("setPositionZero", &VyrGame::ChangeParentTrigger::setPositionZero);
}
