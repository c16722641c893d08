/*
 * Triggers that run or stop behaviour trees or start a dialogue. Each runs the base turn-on
 * handling first, then calls the objects it references and skips unset ones.
 */
#include "gameplay/scene/tree_triggers.h"

#include "engine/bt/tree_component.h"
#include "engine/reflect/type_registry.h"
#include "gameplay/scene/dialogue_controller.h"

namespace Brinmor4 {

BehaviorTrigger::BehaviorTrigger() {
    multiTurnOn = true;
    multiTurnOff = true;
}

void BehaviorTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // Copied because a tree that runs may change `trees` during the loop.
    const auto list = trees;
    for (const auto& tree : list)
        if (tree) tree->Run();
}

DisableBehaviorTrigger::DisableBehaviorTrigger() {
    multiTurnOn = true;
    multiTurnOff = true;
}

void DisableBehaviorTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // The same precaution as for running: stopping a tree may lead to code that alters the list.
    const auto list = trees;
    for (const auto& tree : list)
        if (tree) tree->Stop();
}

DialogueTrigger::DialogueTrigger() {
    multiTurnOn = true;
    multiTurnOff = true;
}

void DialogueTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // What follows is up to the controller; the trigger neither waits for the dialogue nor learns
    // of its end.
    if (controller) controller->Trigger();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::BehaviorTrigger, "Brinmor4.BehaviorTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("trees", &Brinmor4::BehaviorTrigger::trees);
}
ENGINE_REFLECT(Brinmor4::DisableBehaviorTrigger, "Brinmor4.DisableBehaviorTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("trees", &Brinmor4::DisableBehaviorTrigger::trees);
}
ENGINE_REFLECT(Brinmor4::DialogueTrigger, "Brinmor4.DialogueTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("controller", &Brinmor4::DialogueTrigger::controller);
}
