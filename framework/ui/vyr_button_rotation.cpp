#include "framework/ui/vyr_button_rotation.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::VyrButtonRotation, "VyrGame.VyrButtonRotation") {
    t.Base<VyrGame::BaseVyrButtonEffect>();
    t.Field("tweenTarget", &VyrGame::VyrButtonRotation::tweenTarget);
    t.Field("hover", &VyrGame::VyrButtonRotation::hover);
    t.Field("pressed", &VyrGame::VyrButtonRotation::pressed);
    t.Field("duration", &VyrGame::VyrButtonRotation::duration);
}

namespace VyrGame {

void VyrButtonRotation::TakeStart() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = engine::Ref<engine::Transform>(&transform());
    mRot = tweenTarget->localRotation();
}

void VyrButtonRotation::OnFirstFrame() {
    TakeStart();
}

void VyrButtonRotation::OnPressHandle(bool isPressed, bool isHover) {
    TweenTo(PressLook(isPressed, isHover));
}

void VyrButtonRotation::OnHoverHandle(bool isOver) {
    TweenTo(HoverLook(isOver));
}

void VyrButtonRotation::TweenTo(Look look) {
    TakeStart();
    if (!tweenTarget) return;
    if (_tween) _tween->Kill();
    engine::Quaternion goal = mRot;
    if (look == Look::Hover) goal = mRot * engine::Quaternion::Euler(hover);
    if (look == Look::Pressed) goal = mRot * engine::Quaternion::Euler(pressed);
    _tween = engine::TweenLocalRotation(*tweenTarget, goal, duration);
    _tween->SetEase(engine::Ease::InOutSine);
}

}  // namespace VyrGame
