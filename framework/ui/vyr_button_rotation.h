#pragma once
// Rotation feedback of a button: the target's local rotation turns by the
// Euler offset `hover` while hovered and by `pressed` while pressed, from
// the start rotation. Tweens and start value as VyrButtonTweenEffect says.

#include "engine/math/quaternion.h"
#include "framework/ui/vyr_button_tween_effect.h"

namespace VyrGame {

class VyrButtonRotation : public VyrButtonTweenEffect {
  public:
    VyrButtonRotation() : VyrButtonTweenEffect({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}) {}

  protected:
    void TakeRestValue(engine::Transform& target) override { mRot = target.localRotation(); }
    std::shared_ptr<engine::Tween> MakeTween(engine::Transform& target, Look look) override;

  private:
    engine::Quaternion mRot;
};

}  // namespace VyrGame
