#pragma once
// UISkeleton: the skeleton drawn inside the UI canvas. A re-initialisation
// starts its starting animation (when named) on track 0 with its starting
// loop flag; it has a colour (under the canvas group's alpha when drawn) and
// no rebuild notification.

#include <string>

#include "engine/math/color.h"
#include "engine/skeleton/skeleton_animator.h"

namespace engine {

class UISkeleton : public SkeletonAnimator {
  public:
    std::string startingAnimation;
    bool startingLoop = false;
    Color color{1, 1, 1, 1};

  protected:
    void OnRebuilt() override;
};

}  // namespace engine
