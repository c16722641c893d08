/*
 * Runs the behaviour trees of a story animation and counts its plays in the save data.
 * AnimController::Check is the central path: it tests the requirement and the id, records the
 * play, then lets the behaviours decide whether to run. Check is reached from an AnimTreeListener
 * at its start or from the unlock event of the required minigame. Whether a play is the first
 * comes from the saved entry, so it holds across scenes.
 */
#include "gameplay/scene/anim_controller.h"

#include "engine/bt/tree_component.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/save/game_save_sections.h"
#include "game/utility/game_utility.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4 {

// Relies on `isFirstTime` being set beforehand, which Check does just before the call.
void AnimBehavior::Play() {
    switch (condition) {
        case EPlayAnimCondition::FirstTimeOnly:
            if (isFirstTime) RunBehavior();
            break;
        case EPlayAnimCondition::ExceptFirstTime:
            if (!isFirstTime) RunBehavior();
            break;
        case EPlayAnimCondition::Always: RunBehavior(); break;
    }
}

void AnimBehavior::RunBehavior() {
    // A behaviour without a tree is allowed and does nothing.
    if (behaviorTree) behaviorTree->Run();
}

// Tests for an entry, not for its value; PlayAnim creates that entry.
bool AnimController::PlayedAnim(const std::string& animID) { return AnimSaveData::Instance().Contains(animID); }

int AnimController::PlayCount(const std::string& animID) { return AnimSaveData::Instance().Get(animID); }

// Only raises the saved count; the trees are run by Check.
void AnimController::PlayAnim(const std::string& animID) {
    AnimSaveData& section = AnimSaveData::Instance();
    section.Set(animID, section.Get(animID) + 1);
}

void AnimController::Check() {
    // "None" means no requirement. A missing minigame manager counts as not unlocked, and nothing
    // is recorded then.
    if (requireMiniGameUnlock != "None") {
        auto minigames = VyrGame::Visitor::MiniGame();
        if (!minigames || !minigames->IsUnlock(requireMiniGameUnlock)) return;
    }
    if (!GameUtility::IsValidAnimID(animID)) {
        // An empty or "None" id would be counted as a story of its own.
        engine::Log::Error("AnimController: the story animation id \"" + animID + "\" is invalid");
        return;
    }
    // Must be read before PlayAnim, which creates the entry. On the first Check `played` is false,
    // so FirstTimeOnly and Always run; on the second it is true, so ExceptFirstTime and Always
    // run. The count rises by one per completed Check, even if no behaviour runs.
    const bool played = PlayedAnim(animID);
    PlayAnim(animID);
    for (AnimBehavior& behavior : behaviors) {
        behavior.isFirstTime = !played;
        behavior.Play();
    }
}

void AnimController::OnAwake() {
    BaseObject::OnAwake();
    // Done in OnAwake, ahead of the OnStart in which an AnimTreeListener calls Check.
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &AnimController::OnUnlock);
    VyrGame::Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
}

void AnimController::OnDestroyed() {
    VyrGame::Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    BaseObject::OnDestroyed();
}

void AnimController::OnUnlock(const engine::Any& id) {
    // A controller without a requirement does not react to unlocks; it plays only when Check is
    // called directly.
    if (requireMiniGameUnlock == "None") return;
    const auto* text = id.TryGet<std::string>();
    if (text != nullptr && *text == requireMiniGameUnlock) Check();
}

void AnimTreeListener::OnStart() {
    BaseObject::OnStart();
    // Loops over a copy, because Check runs trees and a change to `animCtrls` meanwhile must not
    // upset the loop.
    const auto controllers = animCtrls;
    for (const auto& controller : controllers)
        if (controller) controller->Check();
}

}  // namespace Brinmor4

ENGINE_REFLECT_ENUM(Brinmor4::AnimBehavior::EPlayAnimCondition, "Brinmor4.AnimBehavior.EPlayAnimCondition") {
    using C = Brinmor4::AnimBehavior::EPlayAnimCondition;
    t.Value("FirstTimeOnly", C::FirstTimeOnly);
    t.Value("ExceptFirstTime", C::ExceptFirstTime);
    t.Value("Always", C::Always);
}
ENGINE_REFLECT(Brinmor4::AnimBehavior, "Brinmor4.AnimBehavior") {
    // A value set here does not last: Check overwrites it from the save data before each Play.
    t.Field("isFirstTime", &Brinmor4::AnimBehavior::isFirstTime);
    t.Field("condition", &Brinmor4::AnimBehavior::condition);
    t.Field("behaviorTree", &Brinmor4::AnimBehavior::behaviorTree);
}
ENGINE_REFLECT(Brinmor4::AnimController, "Brinmor4.AnimController") {
    t.Base<VyrGame::BaseObject>();
    t.Field("requireMiniGameUnlock", &Brinmor4::AnimController::requireMiniGameUnlock);
    t.Field("animID", &Brinmor4::AnimController::animID);
    t.Field("behaviors", &Brinmor4::AnimController::behaviors);
}
ENGINE_REFLECT(Brinmor4::AnimTreeListener, "Brinmor4.AnimTreeListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("animCtrls", &Brinmor4::AnimTreeListener::animCtrls);
}
