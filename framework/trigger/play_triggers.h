#pragma once
// PlayTriggers: the on action turns every trigger of its list on, or off with
// `reverse`. Both repeat flags are set at creation.

#include <vector>

#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class PlayTriggers : public TriggerObject {
  public:
    std::vector<engine::Ref<TriggerObject>> triggers;
    bool reverse = false;

    void TurnOnHandle() override;

  protected:
    void OnAwake() override;
};

}  // namespace VyrGame
