#include "framework/ui/vyr_button_offset.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::VyrButtonOffset, "VyrGame.VyrButtonOffset") {
    t.Base<VyrGame::BaseVyrButtonEffect>();
    t.Field("tweenTarget", &VyrGame::VyrButtonOffset::tweenTarget);
    t.Field("hover", &VyrGame::VyrButtonOffset::hover);
    t.Field("pressed", &VyrGame::VyrButtonOffset::pressed);
    t.Field("duration", &VyrGame::VyrButtonOffset::duration);
}

namespace VyrGame {

void VyrButtonOffset::TakeStart() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = engine::Ref<engine::Transform>(&transform());
    mPos = tweenTarget->localPosition();
}

void VyrButtonOffset::OnFirstFrame() {
    TakeStart();
}

void VyrButtonOffset::OnPressHandle(bool isPressed, bool isHover) {
    TweenTo(PressLook(isPressed, isHover));
}

void VyrButtonOffset::OnHoverHandle(bool isOver) {
    TweenTo(HoverLook(isOver));
}

void VyrButtonOffset::TweenTo(Look look) {
    TakeStart();
    if (!tweenTarget) return;
    if (_tween) _tween->Kill();
    engine::Vector3 goal = mPos;
    if (look == Look::Hover) goal = mPos + hover;
    if (look == Look::Pressed) goal = mPos + pressed;
    _tween = engine::TweenLocalPosition(*tweenTarget, goal, duration);
    _tween->SetEase(engine::Ease::InOutSine);
}

}  // namespace VyrGame
