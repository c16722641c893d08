/*
 * Connects triggers with the minigame unlock event in both directions. MiniGameUnlockTrigger
 * listens between OnEnabled and OnDisabled, compares the id in the event with its own and turns on
 * the linked trigger on a match. UnlockMiniGameTrigger passes its id to the minigame service when
 * turned on, and the event posted there can set off the former.
 */
#include "gameplay/scene/unlock_triggers.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/utility/game_utility.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/scene/tree_triggers.h"

namespace Brinmor4 {

void MiniGameUnlockTrigger::OnStart() {
    TriggerObject::OnStart();
    // Only reports the mistake: the component stays active, and OnUnlock rejects the empty id
    // itself.
    if (miniGameID.empty()) engine::Log::Error("请设置正确的 MiniGameID");
}

void MiniGameUnlockTrigger::OnEnabled() {
    TriggerObject::OnEnabled();
    if (_listening) return;
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &MiniGameUnlockTrigger::OnUnlock);
    VyrGame::Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = true;
}

void MiniGameUnlockTrigger::OnDisabled() {
    if (_listening) VyrGame::Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
    TriggerObject::OnDisabled();
}

void MiniGameUnlockTrigger::OnUnlock(const engine::Any& id) {
    const auto* text = id.TryGet<std::string>();
    // A payload that is not a std::string gives null here and is ignored instead of being read as
    // an id.
    if (text == nullptr || miniGameID.empty() || *text != miniGameID) return;
    // The cast needs the complete BehaviorTrigger type, hence the include of tree_triggers.h; this
    // class's header only forward-declares it.
    if (triggers) static_cast<VyrGame::TriggerObject&>(*triggers).TurnOn();
}

UnlockMiniGameTrigger::UnlockMiniGameTrigger() {
    multiTurnOn = true;
    multiTurnOff = true;
}

void UnlockMiniGameTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (!GameUtility::IsValidGameID(miniGameID)) return;
    auto minigames = VyrGame::Visitor::MiniGame();
    if (!minigames) {
        engine::Log::Error("UnlockMiniGameTrigger: the minigame service is not available");
        return;
    }
    minigames->Unlock(miniGameID);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::MiniGameUnlockTrigger, "Brinmor4.MiniGameUnlockTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("miniGameID", &Brinmor4::MiniGameUnlockTrigger::miniGameID);
    t.Field("triggers", &Brinmor4::MiniGameUnlockTrigger::triggers);
}
ENGINE_REFLECT(Brinmor4::UnlockMiniGameTrigger, "Brinmor4.UnlockMiniGameTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("miniGameID", &Brinmor4::UnlockMiniGameTrigger::miniGameID);
}
