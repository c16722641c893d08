#pragma once
// Triggers that start and stop behaviour trees. Each acts at every TurnOn.
//   BehaviorTrigger         starts every tree of `trees`, in order.
//   DisableBehaviorTrigger  stops every tree of `trees`, in order.
//   DialogueTrigger         asks `controller` to start its dialogue tree
//                           (nothing while that tree runs).
// Missing lists and missing entries mean nothing to do.

#include <vector>

#include "engine/core/ref.h"
#include "framework/trigger/trigger_object.h"

namespace engine::bt {
class TreeComponent;
}

namespace Brinmor4 {

class DialogueController;

class BehaviorTrigger : public VyrGame::TriggerObject {
  public:
    std::vector<engine::Ref<engine::bt::TreeComponent>> trees;
    BehaviorTrigger();
    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }
};

class DisableBehaviorTrigger : public VyrGame::TriggerObject {
  public:
    std::vector<engine::Ref<engine::bt::TreeComponent>> trees;
    DisableBehaviorTrigger();
    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }
};

class DialogueTrigger : public VyrGame::TriggerObject {
  public:
    engine::Ref<DialogueController> controller;
    DialogueTrigger();
    void TurnOnHandle() override;
};

}  // namespace Brinmor4
