#include "framework/ui/vyr_button_scale.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::VyrButtonScale, "VyrGame.VyrButtonScale") {
    t.Base<VyrGame::BaseVyrButtonEffect>();
    t.Field("tweenTarget", &VyrGame::VyrButtonScale::tweenTarget);
    t.Field("hover", &VyrGame::VyrButtonScale::hover);
    t.Field("pressed", &VyrGame::VyrButtonScale::pressed);
    t.Field("duration", &VyrGame::VyrButtonScale::duration);
}

namespace VyrGame {

void VyrButtonScale::TakeStart() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = engine::Ref<engine::Transform>(&transform());
    mScale = tweenTarget->localScale();
}

void VyrButtonScale::OnFirstFrame() {
    TakeStart();
}

void VyrButtonScale::OnPressHandle(bool isPressed, bool isHover) {
    TweenTo(PressLook(isPressed, isHover));
}

void VyrButtonScale::OnHoverHandle(bool isOver) {
    TweenTo(HoverLook(isOver));
}

void VyrButtonScale::SetPress(bool isPressed) {
    if (enabled()) TweenTo(isPressed ? Look::Pressed : Look::Rest);
}

void VyrButtonScale::SetHover(bool isOver) {
    if (enabled()) TweenTo(HoverLook(isOver));
}

void VyrButtonScale::TweenTo(Look look) {
    TakeStart();
    if (!tweenTarget) return;
    if (_tween) _tween->Kill();
    engine::Vector3 goal = mScale;
    if (look == Look::Hover) goal = hover;
    if (look == Look::Pressed) goal = pressed;
    _tween = engine::TweenLocalScale(*tweenTarget, goal, duration);
    _tween->SetEase(engine::Ease::InOutSine);
}

}  // namespace VyrGame
