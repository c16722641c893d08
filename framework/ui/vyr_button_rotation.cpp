/*
 * Turns a button look into a tween of the target's local rotation.
 */
#include "framework/ui/vyr_button_rotation.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::VyrButtonRotation, "VyrGame.VyrButtonRotation") {
    t.Base<VyrGame::VyrButtonTweenEffect>();
}

namespace VyrGame {

std::shared_ptr<engine::Tween> VyrButtonRotation::MakeTween(engine::Transform& target, Look look) {
    // Each goal starts from the rest rotation, so turns do not accumulate. With the default zero
    // offsets, all looks lead back to the rest rotation.
    engine::Quaternion goal = mRot;
    if (look == Look::Hover) goal = mRot * engine::Quaternion::Euler(hover);
    if (look == Look::Pressed) goal = mRot * engine::Quaternion::Euler(pressed);
    return engine::TweenLocalRotation(target, goal, duration);
}

}  // namespace VyrGame
