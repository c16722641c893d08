/*
 * Runs the base on action first and the callback list second, so the callbacks see the state the
 * base step leaves behind.
 */
#include "framework/trigger/vyr_message.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void VyrMessage::OnAwake() {
    TriggerObject::OnAwake();
    multiTurnOn = true;
    multiTurnOff = true;
}

void VyrMessage::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    handles.Invoke();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::VyrMessage, "VyrGame.VyrMessage") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("handles", &VyrGame::VyrMessage::handles);
}
