#pragma once
// Scale feedback of a button: the target's local scale goes to `hover` while
// hovered and to `pressed` while pressed (absolute scales, not factors of
// the start scale) and back to the start scale otherwise. The focus
// navigation drives it directly through SetPress and SetHover. Tweens and
// start value as VyrButtonTweenEffect says.

#include "framework/ui/vyr_button_tween_effect.h"

namespace VyrGame {

class VyrButtonScale : public VyrButtonTweenEffect {
  public:
    VyrButtonScale() : VyrButtonTweenEffect({1.05f, 1.05f, 1.05f}, {0.95f, 0.95f, 0.95f}) {}

    // Pressed or the start scale (never the hover scale); only while enabled.
    void SetPress(bool isPressed);
    // Hover or the start scale; only while enabled.
    void SetHover(bool isOver);

  protected:
    void TakeRestValue(engine::Transform& target) override { mScale = target.localScale(); }
    std::shared_ptr<engine::Tween> MakeTween(engine::Transform& target, Look look) override;

  private:
    engine::Vector3 mScale;
};

}  // namespace VyrGame
