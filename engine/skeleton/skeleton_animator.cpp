/*
 * Ties a skeleton and its animation state to one data asset and advances them each frame. Creation
 * builds both through Reinitialize; each update then moves the state before counting a mesh build.
 */
#include "engine/skeleton/skeleton_animator.h"

#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/time/time.h"

ENGINE_REFLECT(engine::SkeletonAnimator, "engine.SkeletonAnimator") {
    t.Field("skeletonDataAsset", &engine::SkeletonAnimator::skeletonDataAsset);
    t.Field("initialSkinName", &engine::SkeletonAnimator::initialSkinName);
    t.Field("timeScale", &engine::SkeletonAnimator::timeScale);
}

namespace engine {

std::shared_ptr<SkeletonData> SkeletonAnimator::dataAsset() const {
    // Loads on first need and keeps the result; a failed load is tried again at the next call.
    if (!data_ && !skeletonDataAsset.empty()) data_ = Resources::Load<SkeletonData>(skeletonDataAsset.path);
    return data_;
}

void SkeletonAnimator::SetDataAsset(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    // Passing null keeps the path, so the next dataAsset call loads from it again.
    if (data_) skeletonDataAsset.path = data_->path();
}

void SkeletonAnimator::Reinitialize() {
    auto data = dataAsset();
    if (!data) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    skeleton_ = std::make_shared<Skeleton>(data);
    // A new state starts without the old one's tracks and listeners.
    state_ = std::make_shared<AnimationState>(data);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    skeleton_->SetToSetupPose();
    // Comes last so that subclasses find the skeleton and state ready.
    OnRebuilt();
}

void SkeletonAnimator::Advance(double seconds) {
    // Hold the state: a notification may re-initialise the component.
    std::shared_ptr<AnimationState> state = state_;
    if (state) state->Update(seconds * timeScale);
}

void SkeletonAnimator::UpdateImmediately() {
    Advance(Time::deltaTime());
    UpdateMesh();
}

void SkeletonAnimator::OnCreate() { Reinitialize(); }

void SkeletonAnimator::OnUpdate() {
    Advance(Time::deltaTime());
    UpdateMesh();
}

}  // namespace engine
