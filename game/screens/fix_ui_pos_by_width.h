#pragma once
// When created, moves its UI rectangle along x by half of what the root
// canvas is wider than the design width (2340): `direction` 1 moves right,
// -1 left. A canvas of the design width or narrower moves nothing.

#include "framework/core/base_object.h"

namespace Brinmor4 {

class FixUIPosByWidth : public VyrGame::BaseObject {
  public:
    static constexpr float kDesignWidth = 2340.0f;

    int direction = 1;

  protected:
    void OnAwake() override;
};

}  // namespace Brinmor4
