#pragma once
// Tree nodes over puzzle pop-ups and scene state machines.
//   MiniGameEntry   shows the puzzle pop-up (nothing when shown); success.
//   MiniGameExit    hides it (its hide tweens play, it goes after its hide
//                   delay); success in the same tick.
//   FsmChangeState  changes `fsmObject`'s machine to the state of the class
//                   of `targetState`; success.
//   IsFsmState      success while the machine's current state is of the
//                   class of `targetStateObject`, failure otherwise.
// A node whose object is missing logs an error and fails.

#include "framework/behaviour/base_tree_action.h"
#include "framework/behaviour/base_tree_conditional.h"
#include "gameplay/nodes/shared_types.h"

namespace Brinmor4::Nodes {

class MiniGameEntry : public engine::bt::Action {
  public:
    SharedMiniGameRoot miniGameRoot;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class MiniGameExit : public engine::bt::Action {
  public:
    SharedMiniGameRoot miniGameRoot;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class FsmChangeState : public VyrGame::BaseTreeAction {
  public:
    SharedFsmObject fsmObject;
    SharedFsmStateObject targetState;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class IsFsmState : public VyrGame::BaseTreeConditional {
  public:
    SharedFsmObject fsmObject;
    SharedFsmStateObject targetStateObject;

  protected:
    engine::bt::TaskStatus OnActionUpdate() override;
};

}  // namespace Brinmor4::Nodes
