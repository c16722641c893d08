#pragma once
// Pops the screen up and down by its local scale: forward from 0 to 1 with
// an out-elastic ease, backward from 1 to 0 with an out-cubic ease, over
// `duration`.

#include "framework/ui/base_ui_motion.h"

namespace VyrGame {

class PopUpUIMotion : public BaseUIMotion {
  public:
    explicit PopUpUIMotion(float duration) : _duration(duration) {}
    float Duration() const { return _duration; }

  protected:
    void OnPlayHandle(bool forward) override;
    void OnStopHandle() override;

  private:
    float _duration;
};

}  // namespace VyrGame
