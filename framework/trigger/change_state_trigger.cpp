/*
 * Drives a state machine from the on action and passes its finished notice on to `onStateFinish`.
 * The subscription lasts from the first on action to the off action or destruction, and isRegister
 * tracks it.
 */
#include "framework/trigger/change_state_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void ChangeStateTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (!stateMachine) return;
    // Without this check a repeated on action would add the handler again. Subscribing comes
    // before ChangeState, so a notice raised during the change is heard too.
    if (!isRegister) {
        stateMachine->OnStateFinished.Add(engine::Delegate<int>(this, &ChangeStateTrigger::OnFinishState));
        isRegister = true;
    }
    if (forceEnter) stateMachine->Exit();
    stateMachine->ChangeState(newIndex, justUnlock);
}

void ChangeStateTrigger::TurnOffHandle() {
    TriggerObject::TurnOffHandle();
    if (!stateMachine) return;
    stateMachine->OnStateFinished.Remove(engine::Delegate<int>(this, &ChangeStateTrigger::OnFinishState));
    isRegister = false;
}

void ChangeStateTrigger::OnFinishState(int index) {
    // The machine reports other states as well; newIndex is read when the notice arrives, not when
    // the change was asked for.
    if (index == newIndex) onStateFinish.Invoke();
}

void ChangeStateTrigger::OnDestroyed() {
    // The machine may outlive this trigger: its list must not call a dead one.
    if (isRegister && stateMachine)
        stateMachine->OnStateFinished.Remove(engine::Delegate<int>(this, &ChangeStateTrigger::OnFinishState));
    isRegister = false;
    TriggerObject::OnDestroyed();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::ChangeStateTrigger, "VyrGame.ChangeStateTrigger") {
    using VyrGame::ChangeStateTrigger;
    t.Base<VyrGame::TriggerObject>();
    t.Field("stateMachine", &ChangeStateTrigger::stateMachine);
    t.Field("newIndex", &ChangeStateTrigger::newIndex);
    t.Field("justUnlock", &ChangeStateTrigger::justUnlock);
    t.Field("forceEnter", &ChangeStateTrigger::forceEnter);
    t.Field("onStateFinish", &ChangeStateTrigger::onStateFinish);
}
