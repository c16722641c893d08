#pragma once
// SimpleState: a state that runs each of its steps, then the same step of
// every action of its list. HasAction is true when `talkStateIndex` is 0 or
// more.

#include <vector>

#include "engine/core/ref.h"
#include "framework/state/base_action.h"
#include "framework/state/base_vyr_state.h"

namespace VyrGame {

class SimpleState : public BaseVyrState {
  public:
    std::vector<engine::Ref<BaseAction>> actions;
    int talkStateIndex = -1;

    void OnEnterHandle() override;
    void OnUpdateHandle() override;
    void OnFixedUpdateHandle() override;
    void OnExitHandle() override;
    bool HasAction() const override { return talkStateIndex >= 0; }
};

}  // namespace VyrGame
