#pragma once
// PoolComponent: base of pooled logic components (dialogue lines, ending
// lines, achievement items). Recycle() posts "RECYCLE" on its own
// dispatcher with itself as a VyrComponent, so the ComponentPool that
// handed it out takes it back.

#include <memory>
#include <string_view>

#include "framework/ui/vyr_component.h"

namespace VyrGame {

class PoolComponent : public VyrComponent {
  public:
    static constexpr std::string_view RECYCLE = "RECYCLE";
    void Recycle();
};

}  // namespace VyrGame
