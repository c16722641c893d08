/*
 * Runs the life of a collectable scene prop, from its visibility check to the tap, the recorded
 * pick-up and its destruction. Check decides from the prop manager and the solved games whether
 * the object goes, hides or shows, and runs again on unlock events. PickUp plays the visible part
 * at once and leaves the recording to InternalPickUp, which is called later by name. The subclass
 * replaces Check and hooks in through OnPickUp, while the two automatic collectors skip all this
 * and talk to the prop manager directly.
 */
#include "gameplay/props/prop.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "game/audio_const.h"
#include "game/event_const.h"
#include "game/player/player_data.h"
#include "game/utility/game_utility.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/props/prop_effect_hooks.h"
#include "gameplay/props/prop_get_popup.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr float kRecordDelay = 0.5f;
constexpr float kAutoPickDelay = 1.0f;

// Without a mini-game manager each id counts as unsolved, so props that depend on a game stay
// locked.
bool IsSolved(const std::string& id) {
    auto games = Visitor::MiniGame();
    return games && games->IsUnlock(id);
}
}  // namespace

void Prop::OnAwake() {
    Clickable::OnAwake();
    // With manageSelf off the prop still runs Check once in OnStart, but later unlocks do not
    // reach it.
    if (!manageSelf) return;
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &Prop::OnUnlock);
    Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = true;
}

void Prop::OnStart() {
    Clickable::OnStart();
    Check();
}

void Prop::OnDestroyed() {
    Clickable::OnDestroyed();
    // The handle refers to this object, so it has to leave the event center before the object is
    // gone.
    if (_listening) Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
}

void Prop::OnClick() {
    Clickable::OnClick();
    if (PlayerData::Controlable()) PickUp();
}

void Prop::Show() { sceneObject().SetActive(true); }
void Prop::Hide() { sceneObject().SetActive(false); }

// With destroyIfGot off this does nothing, whatever the delay, and the object stays in the scene.
void Prop::DestroyProp(float delayTime) {
    if (!destroyIfGot) return;
    engine::Destroy(&sceneObject(), delayTime);
}

// The order matters: a prop already picked is dealt with before its lock is looked at. With
// hideIfGameLocked off, a locked prop is shown but canPickup keeps its earlier value. Nothing here
// sets canPickup back to false.
void Prop::Check() {
    auto props = Visitor::PropMgr();
    if (props && props->HavePickedProp(propID)) {
        DestroyProp(0.0f);
        return;
    }
    const bool none = requireGameUnlocked == "None";
    if (hideIfGameLocked && !none && !IsSolved(requireGameUnlocked)) {
        Hide();
        return;
    }
    if (none || IsSolved(requireGameUnlocked)) canPickup = true;
    Show();
}

void Prop::PickUp() {
    if (!canPickup || _picked) return;
    // Set before anything else so that a second tap during the 0.5 s before the recording is
    // ignored.
    _picked = true;
    PlaySound(AudioConst::Audio_Prop_Pickup);
    const engine::Vector3 at = transform().position();
    PropEffectHooks::PlayGetProp(at);
    if (tween) VyrGame::TurnTriggers(onPickStartTriggers, true);
    // Scaling to zero takes the prop out of sight while leaving the object active for the delayed
    // call.
    transform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    PropGetPopup::PopUpProp(propID, at);
    CallLater("InternalPickUp", kRecordDelay);
}

// The prop is recorded before the triggers and OnPickUp run, so both can rely on it; destruction
// is requested last.
void Prop::InternalPickUp() {
    if (auto props = Visitor::PropMgr()) props->PickUpProp(propID);
    VyrGame::TurnTriggers(onPickedTriggers, true);
    OnPickUp();
    DestroyProp(destroyDelay);
}

// Looks at selfGameID instead of the picked record, which is what lets the same propID be
// collected again. The base version is not called, so canPickup has to be set elsewhere, for
// example as a field in the scene.
void CanMultipleReceiveProp::Check() {
    if (IsSolved(selfGameID)) {
        DestroyProp(0.0f);
        return;
    }
    if (GameUtility::IsValidGameID(requireGameUnlocked) && !IsSolved(requireGameUnlocked)) {
        Hide();
        return;
    }
    Show();
}

void CanMultipleReceiveProp::OnPickUp() {
    Prop::OnPickUp();
    if (auto games = Visitor::MiniGame()) games->Unlock(selfGameID);
}

void AutoPickUpProp::OnEnabled() {
    BaseObject::OnEnabled();
    CallLater("PickUpProp", kAutoPickDelay);
}

void AutoPickUpProp::PickUpProp() {
    auto props = Visitor::PropMgr();
    if (!props) return;
    for (const std::string& id : propID)
        if (!props->HavePickedProp(id)) props->PickUpProp(id);
}

void AutoPickUpAllProps::OnEnabled() {
    BaseObject::OnEnabled();
    CallLater("PickUpProp", kAutoPickDelay);
}

void AutoPickUpAllProps::PickUpProp() {
    auto props = Visitor::PropMgr();
    if (!props) return;
    for (const auto& row : VyrGame::PropCfg::Instance().ConfigList())
        if (row && !props->HavePickedProp(row->ID)) props->PickUpProp(row->ID);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::Prop, "Brinmor4.Prop") {
    t.Base<Brinmor4::Clickable>();
    t.Field("propID", &Brinmor4::Prop::propID);
    t.Field("requireGameUnlocked", &Brinmor4::Prop::requireGameUnlocked);
    t.Field("destroyIfGot", &Brinmor4::Prop::destroyIfGot);
    t.Field("destroyDelay", &Brinmor4::Prop::destroyDelay);
    t.Field("manageSelf", &Brinmor4::Prop::manageSelf);
    t.Field("hideIfGameLocked", &Brinmor4::Prop::hideIfGameLocked);
    t.Field("tween", &Brinmor4::Prop::tween);
    t.Field("onPickStartTriggers", &Brinmor4::Prop::onPickStartTriggers);
    t.Field("onPickedTriggers", &Brinmor4::Prop::onPickedTriggers);
    t.Field("canPickup", &Brinmor4::Prop::canPickup);
    t.Method("PickUp", &Brinmor4::Prop::PickUp);
    // CallLater finds this method by the string used in PickUp, so both names must change
    // together.
    t.Method("InternalPickUp", &Brinmor4::Prop::InternalPickUp);
    t.Method("ResetPicked", &Brinmor4::Prop::ResetPicked);
}
ENGINE_REFLECT(Brinmor4::CanMultipleReceiveProp, "Brinmor4.CanMultipleReceiveProp") {
    t.Base<Brinmor4::Prop>();
    t.Field("selfGameID", &Brinmor4::CanMultipleReceiveProp::selfGameID);
}
ENGINE_REFLECT(Brinmor4::AutoPickUpProp, "Brinmor4.AutoPickUpProp") {
    t.Base<VyrGame::BaseObject>();
    t.Field("propID", &Brinmor4::AutoPickUpProp::propID);
    t.Method("PickUpProp", &Brinmor4::AutoPickUpProp::PickUpProp);
}
ENGINE_REFLECT(Brinmor4::AutoPickUpAllProps, "Brinmor4.AutoPickUpAllProps") {
    t.Base<VyrGame::BaseObject>();
    t.Method("PickUpProp", &Brinmor4::AutoPickUpAllProps::PickUpProp);
}
