#pragma once
// Fades the screen's CanvasGroup: forward from 0 to 1, backward from 1 to 0,
// over 0.3 s with the default ease. Content without a CanvasGroup is logged
// (information) and the motion finishes at once.

#include "framework/ui/base_ui_motion.h"

namespace VyrGame {

class FadeUIMotion : public BaseUIMotion {
  public:
    static constexpr float kDuration = 0.3f;

  protected:
    void OnPlayHandle(bool forward) override;
    void OnStopHandle() override;
};

}  // namespace VyrGame
