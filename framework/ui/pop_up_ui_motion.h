#pragma once
// Pops the screen up and down by its local scale: forward from 0 to 1 with
// an out-elastic ease, backward from 1 to 0 with an out-cubic ease, over
// `duration`.

#include "framework/ui/transform_ui_motion.h"

namespace VyrGame {

class PopUpUIMotion : public TransformUIMotion {
  public:
    explicit PopUpUIMotion(float duration) : TransformUIMotion(duration) {}

  protected:
    void OnPlayHandle(bool forward) override;
};

}  // namespace VyrGame
