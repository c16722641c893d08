/*
 * Guards the steps of a state with Controllable and keeps the entered mark that pairs each exit
 * with an earlier entry.
 */
#include "framework/state/base_vyr_state.h"

#include "engine/reflect/type_registry.h"
#include "framework/state/vyr_state_machine.h"

namespace VyrGame {

bool BaseVyrState::Controllable() const { return enabled() && sceneObject().activeInHierarchy(); }

VyrStateMachine* BaseVyrState::CurrentStateMachine() const { return stateMachine.get(); }

void BaseVyrState::FinishState() {
    // The reference survives the exit, so a late call still reaches the machine, which drops it
    // unless this state is current.
    if (stateMachine) stateMachine->FinishState(this);
}

void BaseVyrState::Internal_Enter(VyrStateMachine* machine, StateProperty property) {
    if (!Controllable() || isEnter) return;
    stateMachine = engine::Ref<VyrStateMachine>(machine);
    enterProperty = property;
    // Set before the hook, so a nested enter from inside the hook returns at the guard above
    // instead of running it twice.
    isEnter = true;
    OnEnterHandle();
    hasEntered = true;
}

void BaseVyrState::Internal_Execute() {
    if (Controllable()) OnUpdateHandle();
}

void BaseVyrState::Internal_FixedExcute() {
    if (Controllable()) OnFixedUpdateHandle();
}

void BaseVyrState::Internal_Exit() {
    if (!Controllable() || !isEnter) return;
    isEnter = false;
    OnExitHandle();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseVyrState, "VyrGame.BaseVyrState") {
    t.Base<VyrGame::BaseObject>();
    t.Method("FinishState", &VyrGame::BaseVyrState::FinishState);
}
