#pragma once
// WaitTrigger: the on action waits `delay` seconds of scaled game time (with
// `randomWait`, a uniform time from `delayMin` to `delayMax`), then turns
// every trigger of its list on. A new on action restarts the wait; the off
// action and disabling the component cancel it.

#include <vector>

#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class WaitTrigger : public TriggerObject {
  public:
    float delay = 1.0f;
    bool randomWait = false;
    float delayMin = 1.0f;
    float delayMax = 2.0f;
    std::vector<engine::Ref<TriggerObject>> triggers;

    void TurnOnHandle() override;
    void TurnOffHandle() override;
    bool IsWaiting() const { return IsCallPending("WaitEnd"); }

    // The end of the wait (a delayed call).
    void WaitEnd();

  protected:
    void OnDisabled() override;
};

}  // namespace VyrGame
