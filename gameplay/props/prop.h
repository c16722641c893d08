#pragma once
// Scene props.
//
// Prop: a tappable prop of a level. Its first frame and, with manageSelf,
// every "OnMiniGameUnlock" run Check: a prop picked before goes (destroyed
// with destroyIfGot); with hideIfGameLocked and an unsolved requirement it
// hides; a solved requirement (or "None") makes it pickable; then it shows.
// A tap while the player has control starts the pick-up: "Normal_Prop_Pickup",
// the pick-up effect, the pick-start triggers (only with a tween), scale
// zero, the pick-up popup, and 0.5 s later the record (prop manager), the
// picked triggers, OnPickUp and the destruction after destroyDelay.
//
// CanMultipleReceiveProp: pickable again in every visit until its own id is
// solved; each pick-up unlocks that id.
//
// AutoPickUpProp / AutoPickUpAllProps: 1 s after each enable, pick up the
// listed props (or every prop of the table, in table order) never picked.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "framework/trigger/trigger_object.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class Prop : public Clickable {
  public:
    std::string propID;
    std::string requireGameUnlocked = "None";
    bool destroyIfGot = true;
    float destroyDelay = 0.0f;
    bool manageSelf = true;
    bool hideIfGameLocked = false;
    // A scene tween; when set, the pick-start triggers run.
    engine::Ref<VyrGame::BaseObject> tween;
    std::vector<engine::Ref<VyrGame::TriggerObject>> onPickStartTriggers;
    std::vector<engine::Ref<VyrGame::TriggerObject>> onPickedTriggers;
    bool canPickup = false;

    void PickUp();
    void DestroyProp(float delayTime);
    void Show();
    void Hide();
    void ResetPicked() { _picked = false; }
    bool IsPicked() const { return _picked; }
    virtual void Check();
    // The recorded pick-up (called by name 0.5 s after the tap).
    void InternalPickUp();

  protected:
    virtual void OnPickUp() {}
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnClick() override;

    bool _picked = false;

  private:
    void OnUnlock(const engine::Any&) { Check(); }
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

class CanMultipleReceiveProp : public Prop {
  public:
    std::string selfGameID;
    void Check() override;

  protected:
    void OnPickUp() override;
};

class AutoPickUpProp : public VyrGame::BaseObject {
  public:
    std::vector<std::string> propID;
    void PickUpProp();

  protected:
    void OnEnabled() override;
};

class AutoPickUpAllProps : public VyrGame::BaseObject {
  public:
    void PickUpProp();

  protected:
    void OnEnabled() override;
};

}  // namespace Brinmor4
