#pragma once
// TriggerArea: runs `enterHandles`, `stayHandles` and `exitHandles` from the
// 2D trigger area's hooks (the exit list also when disabling empties it).

#include "engine/reflect/callback_list.h"
#include "framework/area/base_trigger_area.h"

namespace VyrGame {

class TriggerArea : public BaseTriggerArea {
  public:
    engine::CallbackList<> enterHandles;
    engine::CallbackList<> exitHandles;
    engine::CallbackList<> stayHandles;

    void OnEnterTrigger() override;
    void OnStayTrigger(engine::Collider2D& other) override;
    void OnExitTrigger() override;
};

}  // namespace VyrGame
