#pragma once
// Offset feedback of a button: the target's local position moves by `hover`
// while hovered and by `pressed` while pressed, from the start position.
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

class VyrButtonOffset : public BaseVyrButtonEffect {
  public:
    engine::Ref<engine::Transform> tweenTarget;
    engine::Vector3 hover = engine::Vector3(0.0f, 0.0f, 0.0f);
    engine::Vector3 pressed = engine::Vector3(0.0f, -0.2f, 0.0f);
    float duration = 0.2f;

  protected:
    void OnFirstFrame() override;
    void OnPressHandle(bool isPressed, bool isHover) override;
    void OnHoverHandle(bool isOver) override;

  private:
    void TakeStart();
    void TweenTo(Look look);

    engine::Vector3 mPos;
    bool mStarted = false;
    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace VyrGame
