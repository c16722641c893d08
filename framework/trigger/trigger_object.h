#pragma once
// TriggerObject: a scene component with an on and an off action that other
// components, callback lists, state actions and tree nodes switch.
//
// TurnOn: ignored when CanTurnOn is false; else ReadyTurnOn, the switch
// state becomes on at once, any pending delayed on or off action is
// cancelled, and TurnOnHandle runs now or, with a positive TurnOnDelay,
// after that many seconds of scaled game time (a delayed call on the
// component, which dies with it). TurnOff is the mirror image. So a turn-off
// while a delayed on action is pending means that action never happens.
//
// The repeat flags: without multiTurnOn a trigger that is on ignores
// TurnOn; without multiTurnOff a trigger that is off ignores TurnOff.

#include <vector>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class TriggerObject : public BaseObject {
  public:
    float turnOnDelay = 0.0f;
    float turnOffDelay = 0.0f;
    bool multiTurnOn = false;
    bool multiTurnOff = false;

    void TurnOn();
    void TurnOff();
    // TurnOff when on, else TurnOn.
    void Flip();

    bool IsTurnOn() const { return isTurnOn; }
    bool HasTurnOn() const { return hasTurnOn; }

    // Overridable steps (public so delayed calls can name them).
    virtual void ReadyTurnOn() {}
    virtual void ReadyTurnOff() {}
    // Base: records that the on action has run.
    virtual void TurnOnHandle() { hasTurnOn = true; }
    virtual void TurnOffHandle() {}
    virtual bool CanTurnOn() const { return multiTurnOn || !isTurnOn; }
    virtual bool CanTurnOff() const { return multiTurnOff || isTurnOn; }
    virtual float TurnOnDelay() const { return turnOnDelay; }
    virtual float TurnOffDelay() const { return turnOffDelay; }

  protected:
    bool isTurnOn = false;
    bool hasTurnOn = false;
};

// Switches each trigger of the list that is not missing, in order: TurnOn
// when `on`, else TurnOff.
void TurnTriggers(const std::vector<engine::Ref<TriggerObject>>& triggers, bool on);

}  // namespace VyrGame
