#pragma once
// The two states of the robot in the scripting showcase scene: its state
// machine starts unpowered and the robot's tree powers it.

#include "gameplay/scene/fsm.h"

namespace Brinmor4 {

class ScriptingRobotOff : public BaseFsmStateObject {};
class ScriptingRobotOn : public BaseFsmStateObject {};

}  // namespace Brinmor4
