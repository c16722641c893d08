/*
 * Forwards its on action to a whole list through TurnTriggers. The off action is not overridden,
 * so turning this off leaves the list's triggers as they are.
 */
#include "framework/trigger/play_triggers.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void PlayTriggers::OnAwake() {
    TriggerObject::OnAwake();
    multiTurnOn = true;
    multiTurnOff = true;
}

void PlayTriggers::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    TurnTriggers(triggers, !reverse);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::PlayTriggers, "VyrGame.PlayTriggers") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("triggers", &VyrGame::PlayTriggers::triggers);
    t.Field("reverse", &VyrGame::PlayTriggers::reverse);
}
