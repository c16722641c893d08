#pragma once
// The layout the tweened button feedbacks share (VyrButtonScale,
// VyrButtonOffset, VyrButtonRotation): a tween target (the effect's own
// transform when unset), a hover and a pressed value and a duration. The
// press handler shows pressed, else hover while hovering, else the rest
// value; the hover handler hover or the rest value. Every change is a tween
// of `duration` seconds with ease in-out-sine that replaces the effect's
// running tween. The rest value is taken from the target on the first frame
// (or at the first change before it).

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "framework/ui/base_vyr_button_effect.h"

namespace VyrGame {

class VyrButtonTweenEffect : public BaseVyrButtonEffect {
  public:
    engine::Ref<engine::Transform> tweenTarget;
    engine::Vector3 hover;
    engine::Vector3 pressed;
    float duration = 0.2f;

  protected:
    VyrButtonTweenEffect(engine::Vector3 hoverDefault, engine::Vector3 pressedDefault)
        : hover(hoverDefault), pressed(pressedDefault) {}

    void OnFirstFrame() override;
    void OnPressHandle(bool isPressed, bool isHover) override;
    void OnHoverHandle(bool isOver) override;
    // Starts the tween to `look`, replacing the running one.
    void TweenTo(Look look);

    // Remembers the target's rest value.
    virtual void TakeRestValue(engine::Transform& target) = 0;
    // A new tween of the target towards `look` over `duration`.
    virtual std::shared_ptr<engine::Tween> MakeTween(engine::Transform& target, Look look) = 0;

  private:
    void TakeStart();

    bool mStarted = false;
    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace VyrGame
