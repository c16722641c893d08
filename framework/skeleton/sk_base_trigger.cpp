/*
 * Turns the triggers' play, update and clear requests into facade calls on whatever skeleton
 * SkAnim finds at that moment. A null result is passed on as it is, so these methods have no null
 * checks of their own.
 */
#include "framework/skeleton/sk_base_trigger.h"

#include "engine/reflect/type_registry.h"
#include "framework/skeleton/sk_anim_lookup.h"
#include "framework/skeleton/skeleton_anim_control.h"

namespace VyrGame {

engine::SkeletonAnimator* SKBaseTrigger::SkAnim() const { return LookUpSkAnim(*this, skAnim, _animation); }

bool SKBaseTrigger::PlayAnimation(const std::string& animName, bool isLoop) {
    return SkeletonAnimControl::PlayAnimation(SkAnim(), animName, isLoop);
}

bool SKBaseTrigger::PlayAnimation(const std::string& animName, bool isLoop, BaseSkCtl::CompleteCallback complete) {
    return SkeletonAnimControl::PlayAnimation(SkAnim(), animName, isLoop, std::move(complete));
}

void SKBaseTrigger::UpdateImmediately() { SkeletonAnimControl::UpdateAnimationImmediately(SkAnim()); }

void SKBaseTrigger::ClearMix() { SkeletonAnimControl::ClearTracks(SkAnim()); }

void SKBaseTrigger::ResetState() {
    // Both delayed actions are cancelled before the turn-off; a pending on action could otherwise
    // still run after the reset. The strings must match the names under which the calls were
    // scheduled.
    CancelCallLater("TurnOnHandle");
    CancelCallLater("TurnOffHandle");
    TurnOff();
}

void SKBaseTrigger::OnDestroyed() {
    TriggerObject::OnDestroyed();
    SkeletonAnimControl::Remove(SkAnim());
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::SKBaseTrigger, "VyrGame.SKBaseTrigger") {
    t.Base<VyrGame::TriggerObject>();
    // Registering the field lets scene data set it by reference to a component.
    t.Field("skAnim", &VyrGame::SKBaseTrigger::skAnim);
    t.Method("ResetState", &VyrGame::SKBaseTrigger::ResetState);
}
