#pragma once
// SKAnimTrigger: plays `turnOn` when turned on and `turnOff` when turned
// off, each optionally looping and optionally shown at once (the skeleton
// is updated in the same frame). The callback lists run on turn-on
// (onHandles), on turn-off (offHandles), and when an animation it played
// completes on track 0: onFinishHandles while the trigger is on, then, with
// autoTurnOff, the trigger turns itself off; offFinishHandles while it is
// off. A looping animation completes at every loop.
//
// An empty `skAnim` means the trigger's own object: the turn tests look the
// skeleton up first, so a trigger placed on its skeleton works as placed.

#include <string>

#include "engine/reflect/callback_list.h"
#include "framework/skeleton/sk_base_trigger.h"

namespace VyrGame {

class SKAnimTrigger : public SKBaseTrigger {
  public:
    std::string turnOn;
    bool turnOnLoop = false;
    bool turnOnImmediately = false;
    std::string turnOff;
    bool turnOffLoop = false;
    bool autoTurnOff = false;
    bool turnOffImmediately = false;
    engine::CallbackList<> onHandles;
    engine::CallbackList<> onFinishHandles;
    engine::CallbackList<> offHandles;
    engine::CallbackList<> offFinishHandles;

    void TurnOnHandle() override;
    void TurnOffHandle() override;
    bool CanTurnOn() const override;
    bool CanTurnOff() const override;

  private:
    void OnAnimComplete();
    BaseSkCtl::CompleteCallback CompleteHandler();
};

}  // namespace VyrGame
