#pragma once
// TriggerOnAwake: at creation, once the launcher has made the framework
// ready (Visitor::IsReady), turns every trigger of its list on; in a scene
// loaded before that it does nothing.

#include <vector>

#include "framework/core/base_object.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class TriggerOnAwake : public BaseObject {
  public:
    std::vector<engine::Ref<TriggerObject>> triggers;

  protected:
    void OnAwake() override;
};

}  // namespace VyrGame
