/*
 * Passes each step on to the action list, so the actions are entered with the same machine and
 * property as the state. The helpers walk a copy of the list, so a hook may change `actions`
 * during a pass.
 */
#include "framework/state/simple_state.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void SimpleState::OnEnterHandle() {
    BaseVyrState::OnEnterHandle();
    DoStatesEnter(actions);
}

void SimpleState::OnUpdateHandle() {
    BaseVyrState::OnUpdateHandle();
    DoStatesUpdate(actions);
}

void SimpleState::OnFixedUpdateHandle() {
    BaseVyrState::OnFixedUpdateHandle();
    DoStatesFixedUpdate(actions);
}

void SimpleState::OnExitHandle() {
    BaseVyrState::OnExitHandle();
    DoStatesExit(actions);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::SimpleState, "VyrGame.SimpleState") {
    t.Base<VyrGame::BaseVyrState>();
    t.Field("actions", &VyrGame::SimpleState::actions);
    t.Field("talkStateIndex", &VyrGame::SimpleState::talkStateIndex);
}
