#pragma once
// SkeletonEntity: picks the controller for a skeleton component (SKAnimCtl
// for the world-space component, SkGraphicCtl for the UI skeleton) and
// forwards every controller operation. Any other component logs
// "SkeletonEntity不支持该组件:<component>" once, at construction; such an
// entity has no controller and its operations do nothing, reads giving
// false, 0, "" or none.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "framework/skeleton/base_sk_ctl.h"

namespace VyrGame {

class SkeletonEntity {
  public:
    // For the skeleton component itself.
    explicit SkeletonEntity(engine::Component* skeletonComponent);
    // For the skeleton component on `component`'s scene object.
    static std::shared_ptr<SkeletonEntity> ForObjectOf(engine::Component* component);

    BaseSkCtl* Controller() const { return _skeletonCtl.get(); }

    void Reset(std::shared_ptr<engine::SkeletonData> asset = nullptr);
    void PlayAnimation(const std::string& animName, bool isLoop, BaseSkCtl::CompleteCallback complete = {});
    void ClearTrackMix(int trackIndex = 0);
    void GotoAndPlayFrame(int frame);
    void GotoAndStopFrame(int frame);
    void GotoAndPlayTime(float time);
    void GotoAndStopTime(float time);
    void GotoAndPlayPercent(float percent);
    void GotoAndStopPercent(float percent);
    void ChangeSkin(const std::string& skin);
    bool HasSkin(const std::string& skinName) const;
    void UpdateImmediately();
    std::shared_ptr<engine::TrackEntry> SetAnimation(int trackIndex, const std::string& animName, bool isLoop,
                                                     BaseSkCtl::CompleteCallback complete = {});
    std::shared_ptr<engine::TrackEntry> AddAnimation(int trackIndex, const std::string& animName, bool isLoop,
                                                     float delay);
    void ClearTrack(int trackIndex);
    void ClearTracks();
    void AddCompleteListener(BaseSkCtl::PlayCompleteHandle handle);
    void RemoveCompleteListener(const BaseSkCtl::PlayCompleteHandle& handle);
    void AddAnimationEventListener(BaseSkCtl::SkeletonEventHandle handle);
    void RemoveAnimationEventListener(const BaseSkCtl::SkeletonEventHandle& handle);
    void SetMix(const std::string& fromName, const std::string& toName, float duration);
    float DefaultMix() const;
    void SetDefaultMix(float duration);
    std::string CurrentSkin() const;
    std::string AnimationName() const;
    float TotalTime() const;
    float CurrentTime() const;
    int CurrentFrame() const;
    int TotalFrame() const;
    void Destroy();

  private:
    std::unique_ptr<BaseSkCtl> _skeletonCtl;
};

}  // namespace VyrGame
