/*
 * Ties scene objects to the current round once the login has completed. A controller applies the
 * round to its subtree a single time, on awakening, and SetRound writes the round when enabled
 * without refreshing any object. Later changes therefore show only when DoExecute is called again.
 */
#include "game/round/round_state_object.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/global_data.h"
#include "game/player/player_data.h"

namespace Brinmor4 {

void RoundStateObject::DoExecute() {
    // Before the login the object keeps whatever active state the scene gave it.
    if (!PlayerData::IsInitialized()) return;
    sceneObject().SetActive(GlobalData::IsOnRound(Round));
}

void RoundStateController::OnAwake() {
    BaseObject::OnAwake();
    for (RoundStateObject* object : sceneObject().GetComponentsInChildren<RoundStateObject>(true)) {
        object->DoExecute();
    }
}

}  // namespace Brinmor4

void SetRound::OnEnabled() {
    BaseObject::OnEnabled();
    if (Brinmor4::PlayerData::IsInitialized()) Brinmor4::GlobalData::SetRound(Round);
}

ENGINE_REFLECT(Brinmor4::RoundStateObject, "Brinmor4.RoundStateObject") {
    t.Base<VyrGame::BaseObject>();
    t.Field("Round", &Brinmor4::RoundStateObject::Round);
    t.Method("DoExecute", &Brinmor4::RoundStateObject::DoExecute);
}
ENGINE_REFLECT(Brinmor4::RoundStateController, "Brinmor4.RoundStateController") {
    t.Base<VyrGame::BaseObject>();
}
ENGINE_REFLECT(SetRound, "SetRound") {
    t.Base<VyrGame::BaseObject>();
    t.Field("Round", &SetRound::Round);
}
