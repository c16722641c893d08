#pragma once
// Tree node: changes the game flow to the class named by `target`, its full
// name ("Brinmor4.FlowMenu"), and succeeds in the same tick. A name that no
// flow is registered under is logged as an error and the node fails; the
// flow stays.

#include <string>

#include "framework/behaviour/base_tree_action.h"

namespace Brinmor4::Nodes {

class ChangeFlow : public VyrGame::BaseTreeAction {
  public:
    std::string target;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
