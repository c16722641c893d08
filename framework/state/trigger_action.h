#pragma once
// TriggerAction: entering turns its triggers on; exiting runs `exitEvent`
// and then, with `offTriggersWhenExit`, turns them off.

#include <vector>

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "framework/state/base_action.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class TriggerAction : public BaseAction {
  public:
    std::vector<engine::Ref<TriggerObject>> triggers;
    bool offTriggersWhenExit = false;
    engine::CallbackList<> exitEvent;

    void OnEnterHandle() override;
    void OnExitHandle() override;
};

}  // namespace VyrGame
