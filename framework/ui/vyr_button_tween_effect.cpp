/*
 * Runs the course shared by the tweened button effects: an event becomes a look, the rest value is
 * secured, the old tween is stopped and the subclass builds the next one.
 */
#include "framework/ui/vyr_button_tween_effect.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::VyrButtonTweenEffect, "VyrGame.VyrButtonTweenEffect") {
    t.Base<VyrGame::BaseVyrButtonEffect>();
    t.Field("tweenTarget", &VyrGame::VyrButtonTweenEffect::tweenTarget);
    t.Field("hover", &VyrGame::VyrButtonTweenEffect::hover);
    t.Field("pressed", &VyrGame::VyrButtonTweenEffect::pressed);
    t.Field("duration", &VyrGame::VyrButtonTweenEffect::duration);
}

namespace VyrGame {

void VyrButtonTweenEffect::TakeStart() {
    // The rest value is taken once. Taking it again during a tween would record a half-moved value
    // as the rest.
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = engine::Ref<engine::Transform>(&transform());
    TakeRestValue(*tweenTarget);
}

void VyrButtonTweenEffect::OnFirstFrame() {
    TakeStart();
}

void VyrButtonTweenEffect::OnPressHandle(bool isPressed, bool isHover) {
    TweenTo(PressLook(isPressed, isHover));
}

void VyrButtonTweenEffect::OnHoverHandle(bool isOver) {
    TweenTo(HoverLook(isOver));
}

void VyrButtonTweenEffect::TweenTo(Look look) {
    TakeStart();
    // TakeStart fills in a missing target only on its first run, so a reference that is empty
    // later ends here.
    if (!tweenTarget) return;
    // Stopped first, so that two tweens do not write the same property.
    if (_tween) _tween->Kill();
    _tween = MakeTween(*tweenTarget, look);
    _tween->SetEase(engine::Ease::InOutSine);
}

}  // namespace VyrGame
