/*
 * Switches a machine from one state to the next, calling the old state's exit and the new state's
 * enter around the move of `currentState`. The index overload only looks the state up; the pointer
 * overload does the switching. Updates go straight to the current state, and a finish report comes
 * back from the state and leaves as an index.
 */
#include "framework/state/vyr_state_machine.h"

#include "engine/core/guarded.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

void VyrStateMachine::OnStart() {
    BaseObject::OnStart();
    // A state chosen before the first frame wins over `firstStateIndex`.
    if (!currentState && firstStateIndex >= 0) ChangeState(firstStateIndex, false);
}

void VyrStateMachine::OnUpdate() {
    if (currentState) currentState->Internal_Execute();
}

void VyrStateMachine::OnFixedUpdate() {
    if (currentState) currentState->Internal_FixedExcute();
}

BaseVyrState* VyrStateMachine::GetState(int index) const {
    // A negative index is outside the array like one beyond its end.
    if (index < 0 || static_cast<std::size_t>(index) >= totalStates.size()) return nullptr;
    return totalStates[static_cast<std::size_t>(index)].get();
}

void VyrStateMachine::ChangeState(int index, bool justUnlock) {
    BaseVyrState* state = GetState(index);
    if (state == nullptr) {
        engine::Log::Error(name() + "找不到状态：" + std::to_string(index), name());
        return;
    }
    ChangeState(state, justUnlock);
}

void VyrStateMachine::ChangeState(BaseVyrState* state, bool justUnlock) {
    // Tested after the index lookup, so a bad index is logged even while the machine is disabled.
    if (!enabled()) return;
    if (currentState) {
        if (currentState.get() == state) return;
        // The old state is still current during its exit hook, so CurrentIndex gives the old index
        // there.
        currentState->Internal_Exit();
    }
    lastState = currentState;
    currentState = engine::Ref<BaseVyrState>(state);
    if (state == nullptr) return;
    // `currentState` is already set, so a state that finishes inside its enter hook passes the
    // check in FinishState.
    state->Internal_Enter(this, BaseVyrState::StateProperty{justUnlock});
    auto listeners = OnStateChanged.Get();
    if (!listeners) return;
    for (const auto& d : *listeners) engine::RunGuarded("VyrStateMachine.OnStateChanged", [&] { d(); });
}

void VyrStateMachine::SetToFirstState() {
    // Tools working on content do not switch states.
    if (!engine::Application::InPlayMode()) return;
    ChangeState(firstStateIndex, false);
}

void VyrStateMachine::FinishState(BaseVyrState* state) {
    if (!currentState || currentState.get() != state) return;
    // Taken before the listeners run, so they all get the finished index even if one of them
    // changes the state. It is -1 for a state outside `totalStates`.
    const int index = CurrentIndex();
    auto listeners = OnStateFinished.Get();
    if (!listeners) return;
    for (const auto& d : *listeners) engine::RunGuarded("VyrStateMachine.OnStateFinished", [&] { d(index); });
}

// Unlike a change to null, this also works on a disabled machine and leaves `lastState` as it was.
void VyrStateMachine::Exit() {
    if (!currentState) return;
    auto state = currentState;
    state->Internal_Exit();
    currentState.reset();
}

bool VyrStateMachine::EqualsCurrentState(const BaseVyrState* state) const {
    return currentState && currentState.get() == state;
}

int VyrStateMachine::IndexOf(const BaseVyrState* state) const {
    // Without this, null would match an empty entry of the array.
    if (state == nullptr) return -1;
    for (std::size_t i = 0; i < totalStates.size(); ++i)
        if (totalStates[i].get() == state) return static_cast<int>(i);
    return -1;
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::VyrStateMachine, "VyrGame.VyrStateMachine") {
    using VyrGame::VyrStateMachine;
    t.Base<VyrGame::BaseObject>();
    t.Field("stateParent", &VyrStateMachine::stateParent);
    t.Field("totalStates", &VyrStateMachine::totalStates);
    t.Field("firstStateIndex", &VyrStateMachine::firstStateIndex);
    t.Field("skeletonAnim", &VyrStateMachine::skeletonAnim);
    t.Field("editorDatas", &VyrStateMachine::editorDatas);
    t.Method("ChangeState", static_cast<void (VyrStateMachine::*)(int)>(&VyrStateMachine::ChangeState));
    t.Method("SetToFirstState", &VyrStateMachine::SetToFirstState);
    t.Method("Exit", &VyrStateMachine::Exit);
}
