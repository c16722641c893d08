#pragma once
// SkeletonAnimator: what the world-space skeleton component and the UI
// skeleton share: the data asset, the skeleton and its animation state, the
// initial skin, the time scale, a re-initialisation from the data asset and
// the steps that advance the state and rebuild the mesh. It advances in its
// own update (frame step 5) by the scaled delta × its time scale, so the
// state's notifications are raised there. The stand-in draws nothing; mesh
// rebuilds are counted.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/field_table.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletonAnimator : public Component {
  public:
    // Authored path of the data asset ("Skeletons/Hero").
    AssetRef<SkeletonData> skeletonDataAsset;
    std::string initialSkinName;
    float timeScale = 1;

    // The data asset in use: set directly, or loaded from the path.
    std::shared_ptr<SkeletonData> dataAsset() const;
    void SetDataAsset(std::shared_ptr<SkeletonData> data);

    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    const std::shared_ptr<AnimationState>& stateShared() const { return state_; }

    // Rebuilds the skeleton and the state from the data asset (none
    // without one); the initial skin is applied.
    virtual void Reinitialize();
    // Advances the state by `seconds` × timeScale.
    void Advance(double seconds);
    // Advances by this frame's delta and rebuilds the mesh at once.
    void UpdateImmediately();
    void UpdateMesh() { ++meshBuilds_; }
    int meshBuilds() const { return meshBuilds_; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    // Runs after a rebuild; subclasses start their animation here.
    virtual void OnRebuilt() {}

  private:
    mutable std::shared_ptr<SkeletonData> data_;
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    int meshBuilds_ = 0;
};

}  // namespace engine
