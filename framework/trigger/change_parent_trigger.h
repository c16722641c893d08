#pragma once
// ChangeParentTrigger: the on action moves `target` under `newParent`,
// keeping its world pose, or with `setPositionZero` its local pose values.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class ChangeParentTrigger : public TriggerObject {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> newParent;
    bool setPositionZero = false;

    void TurnOnHandle() override;
};

}  // namespace VyrGame
