#pragma once
// TriggerOnStart: before its first frame turns every trigger of its list on.

#include <vector>

#include "framework/core/base_object.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class TriggerOnStart : public BaseObject {
  public:
    std::vector<engine::Ref<TriggerObject>> triggers;

  protected:
    void OnStart() override;
};

}  // namespace VyrGame
