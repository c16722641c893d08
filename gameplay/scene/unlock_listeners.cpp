/*
 * Ties scene objects to minigame unlocks from both sides. DestoryIfGameUnlocked subscribes to the
 * unlock event at start and, when one arrives, asks the minigame service about its own game before
 * destroying its object. UnlockGameWhenEnable goes the other way and reports unlocks to that
 * service when it is enabled.
 */
#include "gameplay/scene/unlock_listeners.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4 {

void DestoryIfGameUnlocked::OnStart() {
    BaseObject::OnStart();
    _onUnlock = VyrGame::EventHandle<engine::Any>([this](const engine::Any&) { Check(); });
    VyrGame::Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = true;
    // Covers a game that was unlocked before this listener existed, for which no event may come.
    Check();
}

void DestoryIfGameUnlocked::OnDestroyed() {
    // The object can be destroyed before OnStart has run; the flag then skips the removal of a
    // handle that was not added.
    if (_listening) VyrGame::Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
    BaseObject::OnDestroyed();
}

void DestoryIfGameUnlocked::Check() {
    if (!destroy) return;
    auto minigames = VyrGame::Visitor::MiniGame();
    if (minigames && minigames->IsUnlock(miniGame)) engine::Destroy(&sceneObject());
}

void UnlockGameWhenEnable::OnEnabled() {
    BaseObject::OnEnabled();
    if (!unlock) return;
    auto minigames = VyrGame::Visitor::MiniGame();
    if (!minigames) {
        engine::Log::Error("UnlockGameWhenEnable: the minigame service is not available");
        return;
    }
    if (!unlockMiniGame.empty()) {
        // Unlock posts an event whose listeners run during this loop, so it walks a copy that
        // stays valid if the member changes.
        const auto ids = unlockMiniGame;
        for (const std::string& id : ids) minigames->Unlock(id);
        return;
    }
    if (auto* game = sceneObject().GetComponentInChildren<MiniGame>()) minigames->Unlock(game->miniGameID);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::DestoryIfGameUnlocked, "Brinmor4.DestoryIfGameUnlocked") {
    t.Base<VyrGame::BaseObject>();
    t.Field("miniGame", &Brinmor4::DestoryIfGameUnlocked::miniGame);
    t.Field("destroy", &Brinmor4::DestoryIfGameUnlocked::destroy);
}
ENGINE_REFLECT(Brinmor4::UnlockGameWhenEnable, "Brinmor4.UnlockGameWhenEnable") {
    t.Base<VyrGame::BaseObject>();
    t.Field("unlock", &Brinmor4::UnlockGameWhenEnable::unlock);
    t.Field("unlockMiniGame", &Brinmor4::UnlockGameWhenEnable::unlockMiniGame);
}
