/*
 * Ties a list of triggers to the span of a state through the enter and exit hooks. The base class
 * guards both, so an exit without an earlier entry raises no event and turns nothing off.
 */
#include "framework/state/trigger_action.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void TriggerAction::OnEnterHandle() {
    BaseAction::OnEnterHandle();
    TurnTriggers(triggers, true);
}

void TriggerAction::OnExitHandle() {
    BaseAction::OnExitHandle();
    exitEvent.Invoke();
    if (offTriggersWhenExit) TurnTriggers(triggers, false);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerAction, "VyrGame.TriggerAction") {
    t.Base<VyrGame::BaseAction>();
    t.Field("triggers", &VyrGame::TriggerAction::triggers);
    t.Field("offTriggersWhenExit", &VyrGame::TriggerAction::offTriggersWhenExit);
    t.Field("exitEvent", &VyrGame::TriggerAction::exitEvent);
}
