/*
 * Drives a door's state from three sources: the saved value read at start, minigame unlocks and
 * door state events. Both events end in OpenDoor or CloseDoor, which go through ChangeState; that
 * stores the new value and reports whether anything changed, so triggers, sound and visuals follow
 * real changes only. The subclasses supply the visuals through OnDoorOpen and OnDoorClose, and set
 * their first look in OnStart after the base has settled doorState.
 */
#include "gameplay/scene/door.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr float kLateOpenDelay = 1.0f;
}

// Subscribing here and not in OnStart means an unlock that arrives in between is kept: ChangeState
// stores Opened, and OnStart reads it back.
void Door::OnAwake() {
    BaseObject::OnAwake();
    // An alwaysOpen door needs no id and hears no events.
    if (alwaysOpen) return;
    if (DoorID == "None") {
        engine::Log::Error("Door ID Is Invalid !");
        return;
    }
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &Door::OnUnlock);
    _onStateChanged = VyrGame::EventHandle<engine::Any>(this, &Door::OnStateChanged);
    Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    Visitor::EventCenter().AddListener(EventConst::OnDoorStateChanged, _onStateChanged);
    _listening = true;
}

void Door::OnStart() {
    BaseObject::OnStart();
    if (alwaysOpen) {
        doorState = EDoorState::Opened;
        UpdateTriggers();
        // The hook is called directly, without OpenDoor, so nothing is stored and the audio
        // trigger stays untouched.
        OnDoorOpen();
        return;
    }
    doorState = static_cast<EDoorState>(
        DoorsSaveData::Instance().GetData(DoorID, static_cast<int>(EDoorState::Closed)));
    auto games = Visitor::MiniGame();
    // Covers a game solved while no door was listening. If the stored state is already Opened, the
    // delayed call ends in ChangeState without effect. The method is passed by name, so this text
    // must follow a rename.
    if (games && games->IsUnlock(unlockByMiniGame)) CallLater("OpenDoor", kLateOpenDelay);
    UpdateTriggers();
}

void Door::OnDestroyed() {
    BaseObject::OnDestroyed();
    if (!_listening) return;
    Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    Visitor::EventCenter().RemoveListener(EventConst::OnDoorStateChanged, _onStateChanged);
    _listening = false;
}

// Returns false when the door is already in the target state, which makes repeated unlocks
// harmless to the save and silent.
bool Door::ChangeState(EDoorState target) {
    if (target == doorState) return false;
    doorState = target;
    DoorsSaveData& doors = DoorsSaveData::Instance();
    doors.SetData(DoorID, static_cast<int>(target));
    // Without the flag the value still goes into the section, so a door made later reads it, but
    // the section is not marked as changed.
    if (SaveWhenStateChanged) doors.SetDirty();
    return true;
}

void Door::UpdateTriggers() { VyrGame::TurnTriggers(Triggers, doorState == EDoorState::Opened); }

void Door::OpenDoor() {
    if (!ChangeState(EDoorState::Opened)) return;
    if (VyrGame::TriggerObject* audio = audioTrigger.get()) audio->TurnOn();
    UpdateTriggers();
    OnDoorOpen();
}

void Door::CloseDoor() {
    if (!ChangeState(EDoorState::Closed)) return;
    UpdateTriggers();
    OnDoorClose();
}

void Door::OnUnlock(const engine::Any& id) {
    const std::string* text = id.TryGet<std::string>();
    if (text && *text == unlockByMiniGame) OpenDoor();
}

void Door::OnStateChanged(const engine::Any& value) {
    const DoorStateChangedArgs* args = value.TryGet<DoorStateChangedArgs>();
    // The event reaches all listening doors, so each one picks out its own id. FromState is not
    // consulted.
    if (!args || args->DoorID != DoorID) return;
    if (args->ToState == EDoorState::Opened) OpenDoor();
    else CloseDoor();
}

void NormalDoor::OnStart() {
    Door::OnStart();
    ShowState();
}

void NormalDoor::ShowState() {
    const bool opened = doorState == EDoorState::Opened;
    if (engine::SpriteRenderer* closed = closedSprite.get()) closed->sceneObject().SetActive(!opened);
    if (engine::SpriteRenderer* open = openedSprite.get()) open->sceneObject().SetActive(opened);
}

void SliderDoor::OnStart() {
    Door::OnStart();
    if (engine::SpriteRenderer* s = sprite.get())
        s->transform().SetLocalPosition(doorState == EDoorState::Closed ? _closedPos : _openedPos);
}

// Ending the running tween first keeps two tweens from pulling at one sprite when the door
// reverses midway. The new slide starts where the sprite is and takes the full kSlideTime even for
// a short way.
void SliderDoor::Slide() {
    engine::SpriteRenderer* s = sprite.get();
    if (!s) return;
    engine::KillTweens(s->transform());
    engine::TweenLocalPosition(s->transform(), doorState == EDoorState::Closed ? _closedPos : _openedPos, kSlideTime);
}

}  // namespace Brinmor4

// doorState is not registered as a field, since OnStart sets it from alwaysOpen or the save
// section.
ENGINE_REFLECT(Brinmor4::Door, "Brinmor4.Door") {
    t.Base<VyrGame::BaseObject>();
    t.Field("DoorID", &Brinmor4::Door::DoorID);
    t.Field("unlockByMiniGame", &Brinmor4::Door::unlockByMiniGame);
    t.Field("alwaysOpen", &Brinmor4::Door::alwaysOpen);
    t.Field("SaveWhenStateChanged", &Brinmor4::Door::SaveWhenStateChanged);
    t.Field("Triggers", &Brinmor4::Door::Triggers);
    t.Field("audioTrigger", &Brinmor4::Door::audioTrigger);
    t.Method("OpenDoor", &Brinmor4::Door::OpenDoor);
    t.Method("CloseDoor", &Brinmor4::Door::CloseDoor);
}
ENGINE_REFLECT(Brinmor4::NormalDoor, "Brinmor4.NormalDoor") {
    t.Base<Brinmor4::Door>();
    t.Field("closedSprite", &Brinmor4::NormalDoor::closedSprite);
    t.Field("openedSprite", &Brinmor4::NormalDoor::openedSprite);
}
ENGINE_REFLECT(Brinmor4::SliderDoor, "Brinmor4.SliderDoor") {
    t.Base<Brinmor4::Door>();
    t.Field("sprite", &Brinmor4::SliderDoor::sprite);
    t.Field("_openedPos", &Brinmor4::SliderDoor::_openedPos);
    t.Field("_closedPos", &Brinmor4::SliderDoor::_closedPos);
}
