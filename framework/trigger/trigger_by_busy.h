#pragma once
// TriggerByBusy: the on action runs `afterHandles` while its busy trigger is
// busy, else `beforeHandles`. multiTurnOn is set at creation.

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "framework/trigger/busy_trigger.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class TriggerByBusy : public TriggerObject {
  public:
    engine::Ref<BusyTrigger> busyTrigger;
    engine::CallbackList<> beforeHandles;
    engine::CallbackList<> afterHandles;

    void TurnOnHandle() override;

  protected:
    void OnAwake() override;
};

}  // namespace VyrGame
