/*
 * Both actions end in SetShow, which compares the requested state with `show` and writes the
 * result to the target's active flag.
 */
#include "framework/trigger/active_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void ActiveTrigger::OnAwake() {
    TriggerObject::OnAwake();
    multiTurnOn = true;
    multiTurnOff = true;
}

void ActiveTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    SetShow(true);
}

void ActiveTrigger::TurnOffHandle() {
    TriggerObject::TurnOffHandle();
    SetShow(false);
}

void ActiveTrigger::SetShow(bool isShow) {
    // The fallback is stored in the field, so later calls find a target already set.
    if (!target) target = engine::Ref<engine::SceneObject>(&sceneObject());
    target->SetActive(isShow == show);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::ActiveTrigger, "VyrGame.ActiveTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("show", &VyrGame::ActiveTrigger::show);
    t.Field("target", &VyrGame::ActiveTrigger::target);
}
