#pragma once
// VyrMessage: the on action runs its callback list. Both repeat flags are
// set at creation.

#include "engine/reflect/callback_list.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class VyrMessage : public TriggerObject {
  public:
    engine::CallbackList<> handles;

    void TurnOnHandle() override;

  protected:
    void OnAwake() override;
};

}  // namespace VyrGame
