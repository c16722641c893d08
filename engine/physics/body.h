#pragma once
// Body markers. A pair of overlapping colliders reports trigger and contact
// callbacks only when one of the two colliders has a body on its object or
// on an ancestor: Body2D for 2D colliders, Body3D for 3D ones. Bodies carry
// no simulation (nothing here moves objects).

#include "engine/core/component.h"

namespace engine {

class Body2D : public Component {
  public:
    Body2D();
    ~Body2D() override;
};

class Body3D : public Component {
  public:
    Body3D();
    ~Body3D() override;
};

}  // namespace engine
