#pragma once
// SequenceTrigger: each on action turns on the next trigger of its list;
// once every entry has had its turn it refuses TurnOn until ResetData.
// Without multiTurnOn each step needs a TurnOff (or Finish) before the next.

#include <vector>

#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class SequenceTrigger : public TriggerObject {
  public:
    std::vector<engine::Ref<TriggerObject>> triggers;

    void TurnOnHandle() override;
    bool CanTurnOn() const override;

    // TurnOff.
    void Finish() { TurnOff(); }
    // Starts the list again from its first entry.
    void ResetData() { curIndex = 0; }
    int TriggerCount() const { return static_cast<int>(triggers.size()); }
    int CurrentIndex() const { return curIndex; }

  protected:
    int curIndex = 0;
};

}  // namespace VyrGame
