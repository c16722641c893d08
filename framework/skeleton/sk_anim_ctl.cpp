/*
 * Forwards playback, time scale, skin and sorting calls to one skeleton component and the renderer
 * found beside it. The component is reached through a reference that is tested before each use, so
 * without one the getters return null, zero or an empty string and the setters do nothing. A
 * rebuild of the component comes back through a listener to OnRebuild, which hands the re-hooking
 * to routines that wait for the end of the frame.
 */
#include "framework/skeleton/sk_anim_ctl.h"

#include "engine/sched/wait.h"
#include "framework/core/visitor.h"

namespace VyrGame {
namespace {

// Makes a hook again at the end of the frame, unless the controller is gone.
engine::Routine RehookAtEndOfFrame(std::weak_ptr<char> alive, std::function<void()> rehook) {
    co_await engine::EndOfFrame();
    // The controller may be destroyed during the wait. The callback captures a bare this, so the
    // token must be tested after the wait, not before it.
    if (!alive.expired()) rehook();
}

}  // namespace

SKAnimCtl::SKAnimCtl(engine::SkeletonComponent* component) : skAnim(component) {
    AnimationChangedAfter();
    if (skAnim && !meshRender) meshRender = skAnim->GetComponent<engine::Renderer>();
}

// The rebuild listener captures this, so it has to leave the component before the controller is
// gone.
SKAnimCtl::~SKAnimCtl() { OnRemoveRebuildEvent(); }

void SKAnimCtl::SetSkAnim(engine::SkeletonComponent* component) {
    if (component == skAnim.get()) return;
    // The before step sees the old component and the after step the new one, so the assignment has
    // to stay between them.
    AnimationChangedBefore();
    skAnim = component;
    AnimationChangedAfter();
}

std::shared_ptr<engine::AnimationState> SKAnimCtl::CurrentAnimState() const {
    return skAnim ? skAnim->stateShared() : nullptr;
}
engine::Skeleton* SKAnimCtl::CurrentSkeleton() const { return skAnim ? skAnim->skeleton() : nullptr; }
float SKAnimCtl::TimeScale() const { return skAnim ? skAnim->timeScale : 0.0f; }
void SKAnimCtl::SetTimeScale(float scale) {
    if (skAnim) skAnim->timeScale = scale;
}
std::string SKAnimCtl::InitialSkinName() const { return skAnim ? skAnim->initialSkinName : ""; }
void SKAnimCtl::SetInitialSkinName(const std::string& name) {
    if (skAnim) skAnim->initialSkinName = name;
}

void SKAnimCtl::OnPlayAnimation(const std::string& animName, bool isLoop, CompleteCallback complete) {
    SetAnimOnComplete(0, animName, std::move(complete));
    if (!skAnim) return;
    // The completion and the loop flag are both in place before the name changes, since the name
    // is what selects the new animation.
    skAnim->SetLoop(isLoop);
    skAnim->SetAnimationName(animName);
}

void SKAnimCtl::OnResetHandle(std::shared_ptr<engine::SkeletonData> asset) {
    if (!skAnim) return;
    if (asset) skAnim->SetDataAsset(std::move(asset));
    skAnim->Reinitialize();
    // The skeleton is fetched only after the re-initialisation, so the pose is reset on the
    // current one, and it may be null.
    if (engine::Skeleton* skeleton = skAnim->skeleton()) skeleton->SetBonesToSetupPose();
}

void SKAnimCtl::OnUpdateImmediately() {
    if (skAnim) skAnim->UpdateImmediately();
}

void SKAnimCtl::OnAddRebuildEvent() {
    // A hook id of zero means no listener, so a repeated call does not add a second one.
    if (!skAnim || rebuildHook_ != 0) return;
    rebuildHook_ = skAnim->AddRebuildListener([this](engine::SkeletonComponent&) { OnRebuild(); });
}

void SKAnimCtl::OnRemoveRebuildEvent() {
    if (skAnim && rebuildHook_ != 0) skAnim->RemoveRebuildListener(rebuildHook_);
    rebuildHook_ = 0;
}

void SKAnimCtl::OnRebuild() {
    DriverManager* driver = Visitor::Driver();
    // Completion and event hooks are handled apart, so only a kind that was registered gets a
    // routine that adds it back.
    if (hasRegisterCompleteEvent) {
        RemoveCompleteHandle();
        if (driver) driver->StartOneRoutine(RehookAtEndOfFrame(AliveToken(), [this] { AddCompleteHandle(); }));
    }
    if (hasRegisterAnimEvent) {
        RemoveAnimationEvent();
        if (driver) driver->StartOneRoutine(RehookAtEndOfFrame(AliveToken(), [this] { AddAnimationEvent(); }));
    }
}

void SKAnimCtl::UpdateSortingLayer(const std::string& sortingLayer) {
    if (meshRender && !sortingLayer.empty()) meshRender->SetSortingLayerName(sortingLayer);
}

void SKAnimCtl::UpdateSortingLayer(const std::string& sortingLayer, int sortingOrder) {
    UpdateSortingLayer(sortingLayer);
    UpdateSortingOrder(sortingOrder);
}

void SKAnimCtl::UpdateSortingOrder(int sortingOrder) {
    if (meshRender) meshRender->SetSortingOrder(sortingOrder);
}

}  // namespace VyrGame
