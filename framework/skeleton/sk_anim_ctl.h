#pragma once
// SKAnimCtl: the controller of a world-space skeleton component; adds
// sorting of the mesh renderer on the component's object. When the
// component re-initialises (a new state), the hooks made so far are removed
// at once and made again on the new state at the end of that frame, by a
// driver routine (they stay removed when there is no driver).

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/skeleton/base_sk_ctl.h"

namespace VyrGame {

class SKAnimCtl : public BaseSkCtl {
  public:
    explicit SKAnimCtl(engine::SkeletonComponent* skAnim);
    ~SKAnimCtl() override;

    engine::SkeletonComponent* SkAnim() const { return skAnim.get(); }
    void SetSkAnim(engine::SkeletonComponent* component);
    engine::Renderer* MeshRender() const { return meshRender.get(); }

    void UpdateSortingLayer(const std::string& sortingLayer);
    void UpdateSortingLayer(const std::string& sortingLayer, int sortingOrder);
    void UpdateSortingOrder(int sortingOrder);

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
    void OnAddRebuildEvent() override;
    void OnRemoveRebuildEvent() override;

  private:
    void OnRebuild();

    engine::Ref<engine::SkeletonComponent> skAnim;
    engine::Ref<engine::Renderer> meshRender;
    int rebuildHook_ = 0;
};

}  // namespace VyrGame
