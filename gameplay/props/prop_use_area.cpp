/*
 * Turns a tap with a held prop into a minigame unlock and takes the area out of the scene when
 * nothing is left to unlock. The base class owns the event subscription and calls HideCheck; the
 * subclasses decide which prop is accepted and which id it unlocks. The prop manager has the final
 * word on a use, so an area asks it first and unlocks only after a yes. An unlock posts the event
 * the area itself listens to, so HideCheck can run, and the object go inactive, before TryUseProp
 * has returned.
 */
#include "gameplay/props/prop_use_area.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"
#include "framework/tool/vyr_tool.h"
#include "game/audio_const.h"
#include "game/event_const.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/props/prop_effect_hooks.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
// Without a minigame manager an id counts as unsolved, so the area stays visible.
bool IsSolved(const std::string& id) {
    auto games = Visitor::MiniGame();
    return games && games->IsUnlock(id);
}
// True means that a use has been spent, so callers must stop trying further props after it.
bool TryUse(const std::string& propID) {
    auto props = Visitor::PropMgr();
    return props && props->TryUseProp(propID);
}
void TryUnlock(const std::string& id) {
    if (auto games = Visitor::MiniGame()) games->TryUnlock(id);
}
}  // namespace

void PropUseAreaBase::Show() { sceneObject().SetActive(true); }
// The subscription outlives hiding and ends only in OnDestroyed. A later unlock may run HideCheck
// again, which then just repeats the inactive state.
void PropUseAreaBase::Hide() { sceneObject().SetActive(false); }

void PropUseAreaBase::OnStart() {
    BaseObject::OnStart();
    // Kept as a member because OnDestroyed has to hand the same handle to RemoveListener.
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &PropUseAreaBase::OnUnlock);
    Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _subscribed = true;
    // Ids solved before this scene was loaded post no new event, so the state is also checked once
    // here.
    HideCheck();
}

void PropUseAreaBase::OnDestroyed() {
    BaseObject::OnDestroyed();
    // An object destroyed before its first frame never subscribed; the flag skips the removal
    // then.
    if (_subscribed) Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _subscribed = false;
}

// `playSound` controls the sound alone; the effect plays either way.
void PropUseAreaBase::PlayUseFeedback(bool playSound) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    PropEffectHooks::PlayUseProp(VyrGame::VyrTool::ScreenToWorldPos(engine::Vector2(mouse.x, mouse.y)));
    if (playSound) PlaySound(AudioConst::Audio_Prop_Use);
}

void PropUseArea::HideCheck() {
    if (hideIfGameUnlocked && IsSolved(unlockMiniGame)) Hide();
}

void PropUseArea::TryUseProp() {
    if (!TryUse(requirePropID)) return;
    // Runs before the unlock, so an override of OnUsePropSuccess still finds the id unsolved if it
    // was so before the tap. MultiplePropUseArea does it the other way round.
    OnUsePropSuccess();
    if (unlockMiniGame != "None") TryUnlock(unlockMiniGame);
}

void PropUseArea::OnUsePropSuccess() { PlayUseFeedback(playSound); }

void MultiplePropUseArea::HideCheck() {
    if (!hideIfGameUnlocked) return;
    // One unsolved entry keeps the area. An empty list passes straight through the loop and hides
    // it.
    for (const PropUseInfo& info : propInfos)
        if (!IsSolved(info.unlockMiniGame)) return;
    Hide();
}

void MultiplePropUseArea::TryUseProp() {
    for (const PropUseInfo& info : propInfos) {
        // Entries are tried in list order. If a prop is listed twice, only its first entry
        // unlocks, and the return keeps one tap from spending two uses.
        if (!TryUse(info.requirePropID)) continue;
        if (info.unlockMiniGame != "None") TryUnlock(info.unlockMiniGame);
        OnUsePropSuccess();
        return;
    }
}

void MultiplePropUseArea::OnUsePropSuccess() { PlayUseFeedback(playSound); }

// Progress is worked out from the solved ids and not stored. With A, B, C where A and C are solved
// the result is 1; once B is solved, or for an empty sequence, it is -1.
int SequenceUnlockPropUseArea::CurrentIndex() const {
    for (std::size_t i = 0; i < unlockMiniGameSequence.size(); ++i)
        if (!IsSolved(unlockMiniGameSequence[i])) return static_cast<int>(i);
    return -1;
}

void SequenceUnlockPropUseArea::HideCheck() {
    if (hideIfGameUnlocked && CurrentIndex() == -1) Hide();
}

void SequenceUnlockPropUseArea::TryUseProp() {
    // Read before TryUse, whose UseProp post may run other handlers, so the id chosen is the one
    // current at the tap.
    const int index = CurrentIndex();
    for (const std::string& propID : requirePropID) {
        if (!TryUse(propID)) continue;
        // Tested only after an accepted use, so a tap without a usable prop logs nothing even when
        // the sequence is finished.
        if (index == -1) {
            engine::Log::Error("SequenceUnlockPropUseArea: 游戏都已解锁却还能使用道具" + propID + "，检测游戏逻辑");
            return;
        }
        // The prop's position does not matter. With props a, b and ids X, Y, using b first unlocks
        // X.
        TryUnlock(unlockMiniGameSequence[static_cast<std::size_t>(index)]);
        OnUsePropSuccess();
        return;
    }
}

}  // namespace Brinmor4

// Element type of MultiplePropUseArea::propInfos, registered so that its members can be reflected
// too.
ENGINE_REFLECT(Brinmor4::PropUseInfo, "Brinmor4.PropUseInfo") {
    t.Field("requirePropID", &Brinmor4::PropUseInfo::requirePropID);
    t.Field("unlockMiniGame", &Brinmor4::PropUseInfo::unlockMiniGame);
}
ENGINE_REFLECT(Brinmor4::PropUseAreaBase, "Brinmor4.PropUseAreaBase") {
    t.Base<VyrGame::BaseObject>();
}
ENGINE_REFLECT(Brinmor4::PropUseArea, "Brinmor4.PropUseArea") {
    t.Base<Brinmor4::PropUseAreaBase>();
    t.Field("requirePropID", &Brinmor4::PropUseArea::requirePropID);
    t.Field("unlockMiniGame", &Brinmor4::PropUseArea::unlockMiniGame);
    t.Field("hideIfGameUnlocked", &Brinmor4::PropUseArea::hideIfGameUnlocked);
    t.Field("playSound", &Brinmor4::PropUseArea::playSound);
}
ENGINE_REFLECT(Brinmor4::MultiplePropUseArea, "Brinmor4.MultiplePropUseArea") {
    t.Base<Brinmor4::PropUseAreaBase>();
    t.Field("propInfos", &Brinmor4::MultiplePropUseArea::propInfos);
    t.Field("hideIfGameUnlocked", &Brinmor4::MultiplePropUseArea::hideIfGameUnlocked);
    t.Field("playSound", &Brinmor4::MultiplePropUseArea::playSound);
}
// Has no `playSound` field: the success hook of this kind is empty, so it gives no feedback of its
// own.
ENGINE_REFLECT(Brinmor4::SequenceUnlockPropUseArea, "Brinmor4.SequenceUnlockPropUseArea") {
    t.Base<Brinmor4::PropUseAreaBase>();
    t.Field("requirePropID", &Brinmor4::SequenceUnlockPropUseArea::requirePropID);
    t.Field("unlockMiniGameSequence", &Brinmor4::SequenceUnlockPropUseArea::unlockMiniGameSequence);
    t.Field("hideIfGameUnlocked", &Brinmor4::SequenceUnlockPropUseArea::hideIfGameUnlocked);
}
