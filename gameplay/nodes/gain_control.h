#pragma once
// Tree node: the player regains control ("GainControl" is posted); succeeds in
// its first tick.

#include "engine/bt/node.h"

namespace Brinmor4::Nodes {

class GainControl : public engine::bt::Action {
  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
