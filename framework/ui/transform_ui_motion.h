#pragma once
// Base of the screen motions that move the content's transform over a
// duration given at construction (FallUIMotion, PopUpUIMotion). Stopping
// such a motion kills every tween of the content's transform.

#include "framework/ui/base_ui_motion.h"

namespace VyrGame {

class TransformUIMotion : public BaseUIMotion {
  public:
    float Duration() const { return _duration; }

  protected:
    explicit TransformUIMotion(float duration) : _duration(duration) {}
    void OnStopHandle() override;

    float _duration;
};

}  // namespace VyrGame
