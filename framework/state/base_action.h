#pragma once
// BaseAction: a state without a machine of its own, run by a SimpleState's
// action list (trigger actions, skeleton actions).

#include "framework/state/base_vyr_state.h"

namespace VyrGame {

class BaseAction : public BaseVyrState {};

}  // namespace VyrGame
