#pragma once
// Offset feedback of a button: the target's local position moves by `hover`
// while hovered and by `pressed` while pressed, from the start position.
// Tweens and start value as VyrButtonTweenEffect says.

#include "framework/ui/vyr_button_tween_effect.h"

namespace VyrGame {

class VyrButtonOffset : public VyrButtonTweenEffect {
  public:
    VyrButtonOffset() : VyrButtonTweenEffect({0.0f, 0.0f, 0.0f}, {0.0f, -0.2f, 0.0f}) {}

  protected:
    void TakeRestValue(engine::Transform& target) override { mPos = target.localPosition(); }
    std::shared_ptr<engine::Tween> MakeTween(engine::Transform& target, Look look) override;

  private:
    engine::Vector3 mPos;
};

}  // namespace VyrGame
