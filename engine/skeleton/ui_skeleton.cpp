/*
 * Reflects the UI skeleton's fields on top of its animator base and starts the named animation
 * after a rebuild.
 */
#include "engine/skeleton/ui_skeleton.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(engine::UISkeleton, "engine.UISkeleton") {
    t.Base<engine::SkeletonAnimator>();
    t.Field("startingAnimation", &engine::UISkeleton::startingAnimation);
    t.Field("startingLoop", &engine::UISkeleton::startingLoop);
    t.Field("color", &engine::UISkeleton::color);
}

namespace engine {

void UISkeleton::OnRebuilt() {
    // A null state() means that nothing starts.
    if (!startingAnimation.empty() && state()) state()->SetAnimation(0, startingAnimation, startingLoop);
}

}  // namespace engine
