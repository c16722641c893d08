#pragma once
// BaseSkCtl: the controller around one skeletal-animation component, with
// every operation the game uses: play by name on track 0, tracks, queueing,
// mixing, skins, setup pose, seeking by frame (30 per second), time or
// percent, a completion callback per track, and completion and
// animation-event listeners.
//
// Completion (any track): when the track's TrackParam names another
// animation than the completed entry's, nothing runs; else the track's
// callback (kept for every later completion of that animation, so a loop
// calls it at every completed cycle), then every completion listener.
// Entries queued with AddAnimation leave the TrackParam alone.
//
// The controller hooks the state's completion notification at its first
// play, SetAnimation, SetAnimOnComplete or completion-listener add, and the
// event notification at its first event-listener add (removed again when
// the last event listener goes). Without a component state every operation
// does nothing and reads give none, 0 or "".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "framework/skeleton/skeleton_event_data.h"

namespace VyrGame {

class BaseSkCtl {
  public:
    using CompleteCallback = std::function<void()>;
    using PlayCompleteHandle = engine::Delegate<engine::TrackEntry*>;
    using SkeletonEventHandle = engine::Delegate<SkeletonEventData>;
    static constexpr int kFramesPerSecond = 30;

    struct TrackParam {
        CompleteCallback completeHandle;
        std::string animName;
    };

    BaseSkCtl();
    virtual ~BaseSkCtl();
    BaseSkCtl(const BaseSkCtl&) = delete;
    BaseSkCtl& operator=(const BaseSkCtl&) = delete;

    virtual std::shared_ptr<engine::AnimationState> CurrentAnimState() const { return nullptr; }
    virtual engine::Skeleton* CurrentSkeleton() const { return nullptr; }
    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual std::string InitialSkinName() const = 0;
    virtual void SetInitialSkinName(const std::string& name) = 0;

    void PlayAnimation(const std::string& animName, bool isLoop, CompleteCallback complete = {});
    void Reset(std::shared_ptr<engine::SkeletonData> asset = nullptr);
    void UpdateImmediately();
    std::shared_ptr<engine::TrackEntry> SetAnimation(int trackIndex, const std::string& animName, bool isLoop,
                                                     CompleteCallback complete = {});
    void SetAnimOnComplete(int trackIndex, const std::string& animName, CompleteCallback complete);
    std::shared_ptr<engine::TrackEntry> AddAnimation(int trackIndex, const std::string& animName, bool isLoop,
                                                     float delay);
    std::shared_ptr<engine::TrackEntry> GetAnimation(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    void ClearTrackMix(int trackIndex = 0);
    void SetMix(const std::string& fromName, const std::string& toName, float duration);
    float DefaultMix() const;
    void SetDefaultMix(float duration);
    void ChangeSkin(const std::string& skin);
    void SetSkin(const engine::SkinData* skin);
    bool HasSkin(const std::string& skinName) const;
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void GotoAndPlayFrame(int frame);
    void GotoAndStopFrame(int frame);
    void GotoAndPlayTime(float time);
    void GotoAndStopTime(float time);
    void GotoAndPlayPercent(float percent);
    void GotoAndStopPercent(float percent);
    void AddCompleteListener(PlayCompleteHandle handle);
    void RemoveCompleteListener(const PlayCompleteHandle& handle);
    void AddAnimationEventListener(SkeletonEventHandle handle);
    void RemoveAnimationEventListener(const SkeletonEventHandle& handle);
    void CleanCompleteListener(int trackIndex);
    void CleanEventListeners();
    void Destroy();

    std::string AnimationName() const;
    std::string CurrentSkin() const;
    float TotalTime() const;
    float CurrentTime() const;
    int CurrentFrame() const;
    int TotalFrame() const;

    bool HasRegisterCompleteEvent() const { return hasRegisterCompleteEvent; }
    bool HasRegisterAnimEvent() const { return hasRegisterAnimEvent; }
    std::size_t TrackParamCount() const { return completeHandles.size(); }

  protected:
    virtual void OnPlayAnimation(const std::string& animName, bool isLoop, CompleteCallback complete) = 0;
    virtual void OnResetHandle(std::shared_ptr<engine::SkeletonData> asset) = 0;
    virtual void OnUpdateImmediately() = 0;
    virtual void OnAddRebuildEvent() {}
    virtual void OnRemoveRebuildEvent() {}

    void AnimationChangedBefore();
    void AnimationChangedAfter();
    void AddCompleteHandle();
    void RemoveCompleteHandle();
    void AddAnimationEvent();
    void RemoveAnimationEvent();
    // Alive while the controller is; routines and hooks check it.
    std::weak_ptr<char> AliveToken() const { return alive_; }

    engine::DelegateList<engine::TrackEntry*> On_PlayCompleteHandle;
    engine::DelegateList<SkeletonEventData> On_SkeletonEventHandle;
    std::map<int, TrackParam> completeHandles;
    bool hasRegisterCompleteEvent = false;
    bool hasRegisterAnimEvent = false;

  private:
    void OnStateComplete(engine::TrackEntry& entry);
    void OnStateEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& ev);

    std::shared_ptr<char> alive_;
    std::weak_ptr<engine::AnimationState> completeState_;
    int completeHook_ = 0;
    std::weak_ptr<engine::AnimationState> eventState_;
    int eventHook_ = 0;
};

}  // namespace VyrGame
