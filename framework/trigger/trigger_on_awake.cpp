/*
 * Turns the listed triggers on from the creation hook, behind a readiness flag read just once, so
 * a skipped list is not retried here.
 */
#include "framework/trigger/trigger_on_awake.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"

namespace VyrGame {

void TriggerOnAwake::OnAwake() {
    BaseObject::OnAwake();
    if (Visitor::IsReady) TurnTriggers(triggers, true);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerOnAwake, "VyrGame.TriggerOnAwake") {
    t.Base<VyrGame::BaseObject>();
    t.Field("triggers", &VyrGame::TriggerOnAwake::triggers);
}
