#pragma once
// The two states of the workshop robot's scene state machine (FsmObject keys
// its states by class, so each needs its own): Unpowered until the battery
// goes in, then Powered, whose enter triggers wake its animation machine and
// mark it busy. Both are plain BaseFsmStateObjects; the behaviour is in the
// trigger lists the scene gives them.

#include "gameplay/scene/fsm.h"

namespace Brinmor4 {

class RobotUnpoweredState : public BaseFsmStateObject {};
class RobotPoweredState : public BaseFsmStateObject {};

}  // namespace Brinmor4
