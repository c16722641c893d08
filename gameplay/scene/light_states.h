#pragma once
// The two states of a room's lights for an FsmObject: DarkState and
// LitState, each a BaseFsmStateObject whose trigger lists do the work (a
// door's FsmChangeStateTrigger switches the vault's lights to LitState).

#include "gameplay/scene/fsm.h"

namespace Brinmor4 {

class DarkState : public BaseFsmStateObject {};
class LitState : public BaseFsmStateObject {};

}  // namespace Brinmor4
