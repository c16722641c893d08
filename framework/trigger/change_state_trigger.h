#pragma once
// ChangeStateTrigger: the on action changes a state machine to `newIndex`
// (with `forceEnter` it exits the machine first, so the current state is
// entered again). The first on action subscribes to the machine's finished
// notices; `onStateFinish` runs when the finished index is `newIndex`. The
// off action unsubscribes. Without a machine both do nothing beyond the base.

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "framework/state/vyr_state_machine.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class ChangeStateTrigger : public TriggerObject {
  public:
    engine::Ref<VyrStateMachine> stateMachine;
    int newIndex = 0;
    bool justUnlock = false;
    bool forceEnter = false;
    engine::CallbackList<> onStateFinish;

    void TurnOnHandle() override;
    void TurnOffHandle() override;
    bool IsRegister() const { return isRegister; }

  protected:
    void OnDestroyed() override;

  private:
    void OnFinishState(int index);
    bool isRegister = false;
};

}  // namespace VyrGame
