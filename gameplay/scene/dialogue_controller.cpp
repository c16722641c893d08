/*
 * Runs a dialogue's behaviour tree on request and cuts it short when a minigame is unlocked,
 * listening on the global event centre from OnStart until OnDestroyed.
 */
#include "gameplay/scene/dialogue_controller.h"

#include "engine/bt/tree_component.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"

namespace Brinmor4 {

void DialogueController::Trigger() {
    if (behaviorTree && !behaviorTree->isRunning()) behaviorTree->Run();
}

void DialogueController::OnStart() {
    BaseObject::OnStart();
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &DialogueController::OnUnlock);
    VyrGame::Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = true;
}

void DialogueController::OnDestroyed() {
    // An object destroyed before its OnStart never subscribed, so there is nothing to remove.
    if (_listening) VyrGame::Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
    BaseObject::OnDestroyed();
}

// The payload, the unlocked id, is ignored: an unlock of any minigame stops the tree.
void DialogueController::OnUnlock(const engine::Any&) {
    if (behaviorTree && behaviorTree->isRunning()) behaviorTree->Stop();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::DialogueController, "Brinmor4.DialogueController") {
    t.Base<VyrGame::BaseObject>();
    t.Field("behaviorTree", &Brinmor4::DialogueController::behaviorTree);
}
