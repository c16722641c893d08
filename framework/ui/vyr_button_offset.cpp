/*
 * Turns a button look into a tween of the target's local position.
 */
#include "framework/ui/vyr_button_offset.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::VyrButtonOffset, "VyrGame.VyrButtonOffset") {
    t.Base<VyrGame::VyrButtonTweenEffect>();
}

namespace VyrGame {

std::shared_ptr<engine::Tween> VyrButtonOffset::MakeTween(engine::Transform& target, Look look) {
    // Goals are built on the rest position, not the current one, so repeated presses do not add
    // up: resting at y 1.0, the default press goes to 0.8 each time.
    engine::Vector3 goal = mPos;
    if (look == Look::Hover) goal = mPos + hover;
    if (look == Look::Pressed) goal = mPos + pressed;
    return engine::TweenLocalPosition(target, goal, duration);
}

}  // namespace VyrGame
