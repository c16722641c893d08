/*
 * Starts a looping animation when the state is entered and removes the skeleton's controller on
 * destruction, with both steps finding the skeleton through SkAnim.
 */
#include "framework/skeleton/anim_action.h"

#include "engine/reflect/type_registry.h"
#include "framework/skeleton/sk_anim_lookup.h"
#include "framework/skeleton/skeleton_anim_control.h"

namespace VyrGame {

engine::SkeletonAnimator* AnimAction::SkAnim() const { return LookUpSkAnim(*this, skAnim, _animation); }

void AnimAction::OnEnterHandle() {
    BaseAction::OnEnterHandle();
    // No completion callback is passed, since nothing follows the loop.
    SkeletonAnimControl::PlayAnimation(SkAnim(), idleAnim, true);
}

void AnimAction::OnDestroyed() {
    BaseAction::OnDestroyed();
    SkeletonAnimControl::Remove(SkAnim());
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::AnimAction, "VyrGame.AnimAction") {
    t.Base<VyrGame::BaseAction>();
    t.Field("idleAnim", &VyrGame::AnimAction::idleAnim);
    t.Field("skAnim", &VyrGame::AnimAction::skAnim);
}
