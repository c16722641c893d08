/*
 * Runs the switch logic shared by the triggers: permission check, ready step, state change, then
 * the action at once or after a delay. Derived classes override the virtual steps and leave this
 * order alone.
 */
#include "framework/trigger/trigger_object.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void TriggerObject::TurnOn() {
    if (!CanTurnOn()) return;
    ReadyTurnOn();
    // Set before the action runs, so a handler that calls TurnOn on itself is refused unless
    // multiTurnOn is set, instead of recursing.
    isTurnOn = true;
    // Clearing both names leaves at most one action pending, and a repeated TurnOn restarts the
    // delay.
    CancelCallLater("TurnOnHandle");
    CancelCallLater("TurnOffHandle");
    const float delay = TurnOnDelay();
    if (delay > 0.0f)
        CallLater("TurnOnHandle", delay);
    else
        TurnOnHandle();
}

void TriggerObject::TurnOff() {
    if (!CanTurnOff()) return;
    ReadyTurnOff();
    isTurnOn = false;
    CancelCallLater("TurnOnHandle");
    CancelCallLater("TurnOffHandle");
    const float delay = TurnOffDelay();
    if (delay > 0.0f)
        CallLater("TurnOffHandle", delay);
    else
        TurnOffHandle();
}

void TriggerObject::Flip() {
    // Follows the switch state, not the action: a Flip during a pending on delay turns the trigger
    // off.
    if (isTurnOn)
        TurnOff();
    else
        TurnOn();
}

void TurnTriggers(const std::vector<engine::Ref<TriggerObject>>& triggers, bool on) {
    // A copy: a switched trigger may change the list it came from.
    const auto list = triggers;
    for (const auto& t : list) {
        if (!t) continue;
        if (on)
            t->TurnOn();
        else
            t->TurnOff();
    }
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerObject, "VyrGame.TriggerObject") {
    using VyrGame::TriggerObject;
    t.Base<VyrGame::BaseObject>();
    t.Field("turnOnDelay", &TriggerObject::turnOnDelay);
    t.Field("turnOffDelay", &TriggerObject::turnOffDelay);
    t.Field("multiTurnOn", &TriggerObject::multiTurnOn);
    t.Field("multiTurnOff", &TriggerObject::multiTurnOff);
    t.Method("TurnOn", &TriggerObject::TurnOn);
    t.Method("TurnOff", &TriggerObject::TurnOff);
    t.Method("Flip", &TriggerObject::Flip);
    // TurnOn and TurnOff pass these two names to the delayed calls as strings, so a rename must
    // change both places.
    t.Method("TurnOnHandle", &TriggerObject::TurnOnHandle);
    t.Method("TurnOffHandle", &TriggerObject::TurnOffHandle);
}
