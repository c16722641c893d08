#pragma once
// Drops the screen in from above and out below: forward it is placed at
// (0, 2 x screen height, 0) and its local y tweened to 0; backward its local
// y is tweened from where it is to -2 x screen height; both over `duration`
// with the default ease. With a CanvasGroup it also fades in (0 to 1) or out
// (1 to 0) at the same time, in one sequence.

#include "framework/ui/transform_ui_motion.h"

namespace VyrGame {

class FallUIMotion : public TransformUIMotion {
  public:
    explicit FallUIMotion(float duration) : TransformUIMotion(duration) {}

  protected:
    void OnPlayHandle(bool forward) override;
};

}  // namespace VyrGame
