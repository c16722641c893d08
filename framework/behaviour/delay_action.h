#pragma once
// A task that completes after a fixed number of seconds of scaled game time
// (under a time scale of 0 it waits for ever).

#include "framework/behaviour/node_action.h"

namespace VyrGame {

class DelayAction : public NodeAction {
  public:
    explicit DelayAction(float delayTime) : _delayTime(delayTime) {}
    float DelayTime() const { return _delayTime; }

  protected:
    void OnStartImplement() override;

  private:
    float _delayTime;
};

}  // namespace VyrGame
