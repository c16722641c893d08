#pragma once
// SoundTrackRef: what callers keep of a track that a sound manager handed
// out: the track and the generation of that use. While the track is still in
// that use every operation goes through; once the track has been handed out
// again (for another sound) the reference is stale: operations do nothing,
// IsPlaying is false, so an old holder can never stop or fade someone
// else's sound. An empty reference (no track: a play that failed) behaves
// the same and tests false.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/audio/sound_track.h"

namespace VyrGame {

class SoundTrackRef {
  public:
    SoundTrackRef() = default;
    SoundTrackRef(std::nullptr_t) {}
    SoundTrackRef(std::shared_ptr<SoundTrack> track, std::uint64_t generation)
        : track_(std::move(track)), generation_(generation) {}

    // A track was handed out (it may be stale since).
    explicit operator bool() const { return track_ != nullptr; }
    // The use this reference was given for is still the track's use.
    bool IsCurrent() const { return track_ && track_->Generation() == generation_; }
    // The track while the reference is current, else none.
    SoundTrack* Get() const { return IsCurrent() ? track_.get() : nullptr; }
    SoundTrack* operator->() const { return Get(); }
    // The track object itself, current or not (pools, tests).
    const std::shared_ptr<SoundTrack>& Track() const { return track_; }
    std::uint64_t Generation() const { return generation_; }

    bool operator==(const SoundTrackRef& o) const { return track_ == o.track_ && generation_ == o.generation_; }

    bool IsPlaying() const { return IsCurrent() && track_->IsPlaying(); }
    bool IsDestroy() const { return !IsCurrent() || track_->IsDestroy(); }
    void Play(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f, bool loop = false, float pitch = 1.0f,
              bool completeEvent = false) const {
        if (IsCurrent()) track_->Play(std::move(clip), volume, loop, pitch, completeEvent);
    }
    void FadeIn(float duration, std::function<void()> finish = {}) const {
        if (IsCurrent()) track_->FadeIn(duration, std::move(finish));
    }
    void FadeOut(float duration, std::function<void()> finish = {}) const {
        if (IsCurrent()) track_->FadeOut(duration, std::move(finish));
    }
    void FadeOriginTo(float duration, float volume, std::function<void()> finish = {}) const {
        if (IsCurrent()) track_->FadeOriginTo(duration, volume, std::move(finish));
    }
    void FadeTo(float duration, float volume, std::function<void()> finish = {}) const {
        if (IsCurrent()) track_->FadeTo(duration, volume, std::move(finish));
    }
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f) const {
        if (IsCurrent()) track_->PlayOneShot(std::move(clip), volume);
    }
    void Stop() const {
        if (IsCurrent()) track_->Stop();
    }
    void Pause() const {
        if (IsCurrent()) track_->Pause();
    }
    void UnPause() const {
        if (IsCurrent()) track_->UnPause();
    }
    void Mute(bool mute) const {
        if (IsCurrent()) track_->Mute(mute);
    }
    template <class... T>
    void AddListener(std::string_view name, EventHandle<T...> handler) const {
        if (IsCurrent()) track_->AddListener(name, std::move(handler));
    }
    template <class... T>
    void RemoveListener(std::string_view name, const EventHandle<T...>& handler) const {
        if (IsCurrent()) track_->RemoveListener(name, handler);
    }

  private:
    std::shared_ptr<SoundTrack> track_;
    std::uint64_t generation_ = 0;
};

}  // namespace VyrGame
