#pragma once
// Tree node: posts `eventName` without arguments on the global event centre
// (untyped listeners receive null); an empty name posts nothing. Succeeds
// in its first tick either way.

#include <string>

#include "engine/bt/node.h"

namespace Brinmor4::Nodes {

class PostEvent : public engine::bt::Action {
  public:
    std::string eventName;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
