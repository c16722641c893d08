#pragma once
// Doors: scene objects with a saved state (closed 1, opened 2) under their
// door id in "Doors_Savedata", opened by the unlock of a minigame id. An
// opening turns the audio trigger on (its sound) and the trigger list on
// (off again at a closing); NormalDoor swaps its closed sprite for the opened
// one, SliderDoor slides its sprite between two local positions over 0.5 s.
// A door solved while its scene was away opens with its sound 1 s after the
// scene starts; one stored as opened shows opened at once. An alwaysOpen
// door is open for its whole life and never saved.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "framework/trigger/trigger_object.h"

namespace Brinmor4 {

class Door : public VyrGame::BaseObject {
  public:
    enum class EDoorState { Closed = 1, Opened = 2 };

    std::string DoorID;
    std::string unlockByMiniGame;
    bool alwaysOpen = false;
    bool SaveWhenStateChanged = true;
    std::vector<engine::Ref<VyrGame::TriggerObject>> Triggers;
    engine::Ref<VyrGame::TriggerObject> audioTrigger;
    EDoorState doorState = EDoorState::Closed;

    void OpenDoor();
    void CloseDoor();

  protected:
    virtual void OnDoorOpen() {}
    virtual void OnDoorClose() {}
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;
    bool ChangeState(EDoorState target);
    void UpdateTriggers();

  private:
    void OnUnlock(const engine::Any& id);
    void OnStateChanged(const engine::Any& args);
    VyrGame::EventHandle<engine::Any> _onUnlock, _onStateChanged;
    bool _listening = false;
};

// The payload of "OnDoorStateChanged".
struct DoorStateChangedArgs {
    std::string DoorID;
    Door::EDoorState FromState = Door::EDoorState::Closed;
    Door::EDoorState ToState = Door::EDoorState::Closed;
    static DoorStateChangedArgs Create(std::string id, Door::EDoorState from, Door::EDoorState to) {
        return {std::move(id), from, to};
    }
};

class NormalDoor : public Door {
  public:
    engine::Ref<engine::SpriteRenderer> closedSprite;
    engine::Ref<engine::SpriteRenderer> openedSprite;

  protected:
    void OnStart() override;
    void OnDoorOpen() override { ShowState(); }
    void OnDoorClose() override { ShowState(); }

  private:
    void ShowState();
};

class SliderDoor : public Door {
  public:
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vector3 _openedPos;
    engine::Vector3 _closedPos;

    static constexpr float kSlideTime = 0.5f;

  protected:
    void OnStart() override;
    void OnDoorOpen() override { Slide(); }
    void OnDoorClose() override { Slide(); }

  private:
    void Slide();
};

}  // namespace Brinmor4
