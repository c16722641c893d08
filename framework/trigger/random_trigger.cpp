/*
 * Passes its on action to one randomly picked trigger.
 */
#include "framework/trigger/random_trigger.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

void RandomTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // An empty list has no valid index, so it must be ruled out before the pick.
    if (triggers.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(triggers.size()));
    // Going through TurnOn keeps the entry's own repeat flag and delay in force.
    if (auto t = triggers[static_cast<std::size_t>(index)]) t->TurnOn();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::RandomTrigger, "VyrGame.RandomTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("triggers", &VyrGame::RandomTrigger::triggers);
}
