#pragma once
// The prop service (Visitor::PropMgr): pick-up, hold and use of props. It
// keeps only the held prop's id (empty when none is held); the picked and
// carried props live in their save sections. Pick-up, hold and use join as
// the inventory is built.

#include <string>

namespace Brinmor4 {

class PropManager {
  public:
    PropManager() = default;

    bool IsHoldingProp() const { return !_holdingPropID.empty(); }
    const std::string& HoldingPropID() const { return _holdingPropID; }

  private:
    std::string _holdingPropID;
};

}  // namespace Brinmor4
