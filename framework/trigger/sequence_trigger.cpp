/*
 * Walks a list one entry per on action, with curIndex as the position.
 */
#include "framework/trigger/sequence_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

bool SequenceTrigger::CanTurnOn() const {
    if (curIndex >= TriggerCount()) return false;
    return TriggerObject::CanTurnOn();
}

void SequenceTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // Checked again because TurnOnHandle is public and can run without CanTurnOn.
    if (curIndex >= TriggerCount()) return;
    auto t = triggers[static_cast<std::size_t>(curIndex)];
    // Advanced before the entry runs, so a ResetData called from inside it is not undone.
    ++curIndex;
    if (t) t->TurnOn();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::SequenceTrigger, "VyrGame.SequenceTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("triggers", &VyrGame::SequenceTrigger::triggers);
    t.Method("Finish", &VyrGame::SequenceTrigger::Finish);
    t.Method("ResetData", &VyrGame::SequenceTrigger::ResetData);
}
