/*
 * Drives a UI skeleton through the base controller's operations. The component pointer is the only
 * state added here, and reads give null, zero or an empty string while it is unset. Plays and
 * resets act on that component first, then hand tracks, callbacks and hooks to the inherited
 * methods.
 */
#include "framework/skeleton/sk_graphic_ctl.h"

namespace VyrGame {

SkGraphicCtl::SkGraphicCtl(engine::UISkeleton* component) : skAnim(component) { AnimationChangedAfter(); }

void SkGraphicCtl::SetSkAnim(engine::UISkeleton* component) {
    if (component == skAnim.get()) return;
    // Runs while skAnim still names the old component, so CurrentAnimState() still answers with
    // the old state; the After call below sees the new one.
    AnimationChangedBefore();
    skAnim = component;
    AnimationChangedAfter();
}

std::shared_ptr<engine::AnimationState> SkGraphicCtl::CurrentAnimState() const {
    return skAnim ? skAnim->stateShared() : nullptr;
}
engine::Skeleton* SkGraphicCtl::CurrentSkeleton() const { return skAnim ? skAnim->skeleton() : nullptr; }
float SkGraphicCtl::TimeScale() const { return skAnim ? skAnim->timeScale : 0.0f; }
void SkGraphicCtl::SetTimeScale(float scale) {
    if (skAnim) skAnim->timeScale = scale;
}
std::string SkGraphicCtl::InitialSkinName() const { return skAnim ? skAnim->initialSkinName : ""; }
void SkGraphicCtl::SetInitialSkinName(const std::string& name) {
    if (skAnim) skAnim->initialSkinName = name;
}

void SkGraphicCtl::OnPlayAnimation(const std::string& animName, bool isLoop, CompleteCallback complete) {
    if (skAnim) {
        skAnim->startingAnimation = animName;
        skAnim->startingLoop = isLoop;
    }
    if (animName.empty()) {
        // The empty name clears track 0, as on the world-space component.
        ClearTrack(0);
        SetAnimOnComplete(0, animName, std::move(complete));
    } else {
        SetAnimation(0, animName, isLoop, std::move(complete));
    }
    SetToSetupPose();
    // Must follow SetToSetupPose, since the reverse order would let the setup pose overwrite the
    // pose just applied. Zero time passes, so the animation does not move forward.
    if (skAnim) skAnim->Advance(0);
}

void SkGraphicCtl::OnResetHandle(std::shared_ptr<engine::SkeletonData> asset) {
    if (!skAnim) return;
    // The new data has to be in place before Reinitialize; a null asset keeps the current data.
    if (asset) skAnim->SetDataAsset(std::move(asset));
    skAnim->Reinitialize();
    if (engine::Skeleton* skeleton = skAnim->skeleton()) skeleton->SetBonesToSetupPose();
    if (hasRegisterCompleteEvent) {
        RemoveCompleteHandle();
        AddCompleteHandle();
    }
    if (hasRegisterAnimEvent) {
        RemoveAnimationEvent();
        AddAnimationEvent();
    }
}

void SkGraphicCtl::OnUpdateImmediately() {
    if (skAnim) skAnim->UpdateImmediately();
}

}  // namespace VyrGame
