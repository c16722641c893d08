/*
 * Turns the listed triggers on from the start hook, after the base start step and with no
 * readiness check.
 */
#include "framework/trigger/trigger_on_start.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void TriggerOnStart::OnStart() {
    BaseObject::OnStart();
    TurnTriggers(triggers, true);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerOnStart, "VyrGame.TriggerOnStart") {
    t.Base<VyrGame::BaseObject>();
    t.Field("triggers", &VyrGame::TriggerOnStart::triggers);
}
