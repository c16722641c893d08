/*
 * Both actions go through SetAll, with opposite values, to switch a list of components.
 */
#include "framework/trigger/enable_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void EnableTrigger::SetAll(bool value) {
    // A copy, because enabling or disabling a component can run code that edits `scripts`, which
    // would invalidate the loop's iterators.
    const auto list = scripts;
    for (const auto& c : list)
        if (c) c->SetEnabled(value);
}

void EnableTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    SetAll(enable);
}

void EnableTrigger::TurnOffHandle() {
    TriggerObject::TurnOffHandle();
    SetAll(!enable);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::EnableTrigger, "VyrGame.EnableTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("scripts", &VyrGame::EnableTrigger::scripts);
    t.Field("enable", &VyrGame::EnableTrigger::enable);
}
