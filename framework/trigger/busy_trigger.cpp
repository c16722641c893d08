/*
 * Keeps a flag in step with the two actions, so under a delay it changes with the action, not the
 * switch.
 */
#include "framework/trigger/busy_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void BusyTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    isBusy = true;
}

void BusyTrigger::TurnOffHandle() {
    TriggerObject::TurnOffHandle();
    isBusy = false;
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BusyTrigger, "VyrGame.BusyTrigger") { t.Base<VyrGame::TriggerObject>(); }
