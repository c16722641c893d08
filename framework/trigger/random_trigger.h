#pragma once
// RandomTrigger: the on action turns on one trigger of its list, picked
// uniformly (a missing entry picked does nothing; an empty list nothing).

#include <vector>

#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class RandomTrigger : public TriggerObject {
  public:
    std::vector<engine::Ref<TriggerObject>> triggers;

    void TurnOnHandle() override;
};

}  // namespace VyrGame
