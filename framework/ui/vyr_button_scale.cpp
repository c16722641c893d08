/*
 * Tweens the target's local scale for the button handlers of the base class and for outside
 * callers, whose requests are dropped while the effect is disabled.
 */
#include "framework/ui/vyr_button_scale.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::VyrButtonScale, "VyrGame.VyrButtonScale") {
    t.Base<VyrGame::VyrButtonTweenEffect>();
}

namespace VyrGame {

void VyrButtonScale::SetPress(bool isPressed) {
    if (enabled()) TweenTo(isPressed ? Look::Pressed : Look::Rest);
}

void VyrButtonScale::SetHover(bool isOver) {
    if (enabled()) TweenTo(HoverLook(isOver));
}

std::shared_ptr<engine::Tween> VyrButtonScale::MakeTween(engine::Transform& target, Look look) {
    engine::Vector3 goal = mScale;
    // The value replaces the start scale: a target resting at 2 shrinks to 0.95 on a default
    // press, not to 1.9.
    if (look == Look::Hover) goal = hover;
    if (look == Look::Pressed) goal = pressed;
    return engine::TweenLocalScale(target, goal, duration);
}

}  // namespace VyrGame
