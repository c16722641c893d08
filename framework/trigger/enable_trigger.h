#pragma once
// EnableTrigger: the on action sets the enabled flag of each component of
// `scripts` to `enable`, the off action to the opposite. Missing entries are
// skipped, so one hole does not stop the entries after it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class EnableTrigger : public TriggerObject {
  public:
    std::vector<engine::Ref<engine::Component>> scripts;
    bool enable = false;

    void TurnOnHandle() override;
    void TurnOffHandle() override;

  private:
    void SetAll(bool value);
};

}  // namespace VyrGame
