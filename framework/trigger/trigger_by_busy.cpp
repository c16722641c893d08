/*
 * Picks one of two callback lists by the busy flag at the moment the action runs, after any delay.
 */
#include "framework/trigger/trigger_by_busy.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void TriggerByBusy::OnAwake() {
    TriggerObject::OnAwake();
    multiTurnOn = true;
}

void TriggerByBusy::TurnOnHandle() {
    // Set here because the base handler is not called; a missing busy trigger counts as not busy.
    hasTurnOn = true;
    if (busyTrigger && busyTrigger->IsBusy())
        afterHandles.Invoke();
    else
        beforeHandles.Invoke();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerByBusy, "VyrGame.TriggerByBusy") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("busyTrigger", &VyrGame::TriggerByBusy::busyTrigger);
    t.Field("beforeHandles", &VyrGame::TriggerByBusy::beforeHandles);
    t.Field("afterHandles", &VyrGame::TriggerByBusy::afterHandles);
}
