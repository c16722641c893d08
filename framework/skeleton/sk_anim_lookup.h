#pragma once
// The skeleton lookup shared by the skeleton triggers and state actions.
// `skAnim` names the scene object that carries the skeleton; when it is
// empty it becomes the owner's own transform. The skeleton component found
// on that object is kept in `animation`; while there is none, every call
// looks again (a skeleton added later is found).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animator.h"

namespace VyrGame {

engine::SkeletonAnimator* LookUpSkAnim(const engine::Component& owner, engine::Ref<engine::Component>& skAnim,
                                       engine::Ref<engine::SkeletonAnimator>& animation);

}  // namespace VyrGame
