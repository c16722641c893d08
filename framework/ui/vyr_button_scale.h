#pragma once
// Scale feedback of a button: the target's local scale goes to `hover` while
// hovered and to `pressed` while pressed (absolute scales, not factors of
// the start scale) and back to the start scale otherwise. The focus
// navigation drives it directly through SetPress and SetHover.
// Every change is a tween of `duration` seconds with ease in-out-sine; a
// new change replaces the effect's running tween. The start value is taken
// from the target on the first frame (or at the first change before it);
// without a tween target the effect's own transform is used.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "framework/ui/base_vyr_button_effect.h"

namespace VyrGame {

class VyrButtonScale : public BaseVyrButtonEffect {
  public:
    engine::Ref<engine::Transform> tweenTarget;
    engine::Vector3 hover = engine::Vector3(1.05f, 1.05f, 1.05f);
    engine::Vector3 pressed = engine::Vector3(0.95f, 0.95f, 0.95f);
    float duration = 0.2f;

    // Pressed or the start scale (never the hover scale); only while enabled.
    void SetPress(bool isPressed);
    // Hover or the start scale; only while enabled.
    void SetHover(bool isOver);

  protected:
    void OnFirstFrame() override;
    void OnPressHandle(bool isPressed, bool isHover) override;
    void OnHoverHandle(bool isOver) override;

  private:
    void TakeStart();
    void TweenTo(Look look);

    engine::Vector3 mScale;
    bool mStarted = false;
    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace VyrGame
