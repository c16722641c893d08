/*
 * Resolves the skeleton in two steps, object first and component second, and stores both results
 * in the caller's references.
 */
#include "framework/skeleton/sk_anim_lookup.h"

#include "engine/core/transform.h"

namespace VyrGame {

engine::SkeletonAnimator* LookUpSkAnim(const engine::Component& owner, engine::Ref<engine::Component>& skAnim,
                                       engine::Ref<engine::SkeletonAnimator>& animation) {
    if (!skAnim) skAnim = engine::Ref<engine::Component>(&owner.transform());
    // A skeleton already stored wins: changing skAnim later has no effect while that one exists.
    if (!animation) animation = engine::Ref<engine::SkeletonAnimator>(skAnim->GetComponent<engine::SkeletonAnimator>());
    return animation.get();
}

}  // namespace VyrGame
