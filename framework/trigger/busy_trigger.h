#pragma once
// BusyTrigger: a flag that is set by the on action and cleared by the off
// action (read by TriggerByBusy and the game's busy checks).

#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class BusyTrigger : public TriggerObject {
  public:
    bool IsBusy() const { return isBusy; }

    void TurnOnHandle() override;
    void TurnOffHandle() override;

  protected:
    bool isBusy = false;
};

}  // namespace VyrGame
