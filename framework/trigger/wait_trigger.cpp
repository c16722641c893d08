/*
 * Turns an on action into a delayed call that later turns the listed triggers on. Scheduling,
 * cancelling and reflection share the string "WaitEnd", so a rename must change them together.
 */
#include "framework/trigger/wait_trigger.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

void WaitTrigger::TurnOnHandle() {
    // Set here because this override does not call the base on action.
    hasTurnOn = true;
    // With a 1 s delay, a second on action at 0.6 s moves the end to 1.6 s.
    CancelCallLater("WaitEnd");
    const float seconds = randomWait ? engine::Random::Range(delayMin, delayMax) : delay;
    CallLater("WaitEnd", seconds);
}

void WaitTrigger::TurnOffHandle() { CancelCallLater("WaitEnd"); }

void WaitTrigger::WaitEnd() { TurnTriggers(triggers, true); }

void WaitTrigger::OnDisabled() {
    TriggerObject::OnDisabled();
    CancelCallLater("WaitEnd");
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::WaitTrigger, "VyrGame.WaitTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("delay", &VyrGame::WaitTrigger::delay);
    t.Field("randomWait", &VyrGame::WaitTrigger::randomWait);
    t.Field("delayMin", &VyrGame::WaitTrigger::delayMin);
    t.Field("delayMax", &VyrGame::WaitTrigger::delayMax);
    t.Field("triggers", &VyrGame::WaitTrigger::triggers);
    t.Method("WaitEnd", &VyrGame::WaitTrigger::WaitEnd);
}
