#pragma once
// SkGraphicCtl: the controller of a UI skeleton. A play sets the graphic's
// starting animation and loop flag (used when it re-initialises), sets the
// animation on track 0 ("" clears track 0), returns the skeleton to its
// setup pose and applies the first pose at once. A reset re-initialises the
// graphic and moves the hooks to the new state at once.

#include "engine/core/ref.h"
#include "engine/skeleton/ui_skeleton.h"
#include "framework/skeleton/base_sk_ctl.h"

namespace VyrGame {

class SkGraphicCtl : public BaseSkCtl {
  public:
    explicit SkGraphicCtl(engine::UISkeleton* skAnim);

    engine::UISkeleton* SkAnim() const { return skAnim.get(); }
    void SetSkAnim(engine::UISkeleton* component);

    std::shared_ptr<engine::AnimationState> CurrentAnimState() const override;
    engine::Skeleton* CurrentSkeleton() const override;
    float TimeScale() const override;
    void SetTimeScale(float scale) override;
    std::string InitialSkinName() const override;
    void SetInitialSkinName(const std::string& name) override;

  protected:
    void OnPlayAnimation(const std::string& animName, bool isLoop, CompleteCallback complete) override;
    void OnResetHandle(std::shared_ptr<engine::SkeletonData> asset) override;
    void OnUpdateImmediately() override;

  private:
    engine::Ref<engine::UISkeleton> skAnim;
};

}  // namespace VyrGame
