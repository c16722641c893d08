#pragma once
// SoundTrack: one pooled playback channel: an engine audio source on a scene
// object of its own (owned by the pool), the volume it was last played at,
// the owning manager's volume factor, a pause mark and an optional
// completion watch. It posts "START" (every play), "COMPLETE" (end of a
// watched play) and "STOP" (Stop) on its own dispatcher, each with a
// SoundTrackRef to itself as the argument.
//
// The source's volume is VolumeFactor × the played volume after every play
// and factor change; fades tween the source's volume directly.
//
// A track is used many times: each hand-out from the pool is a new use with
// a new generation, and starts clean (listeners, completion watch and volume
// tweens of the earlier use are gone). Callers hold a SoundTrackRef, which
// remembers the generation of the use it was given for and does nothing once
// the track has been handed out again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/sched/routine.h"
#include "framework/core/event_dispatcher.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace VyrGame {

class SoundTrackRef;

class SoundTrack : public EventDispatcher, public std::enable_shared_from_this<SoundTrack> {
  public:
    static constexpr std::string_view START = "START";
    static constexpr std::string_view COMPLETE = "COMPLETE";
    static constexpr std::string_view STOP = "STOP";

    SoundTrack() = default;
    explicit SoundTrack(engine::AudioSource* audioSource);
    ~SoundTrack() override;

    void SetAudioSource(engine::AudioSource* audioSource);
    engine::AudioSource* AudioSource() const;
    // No source, or its object has been destroyed.
    bool IsDestroy() const;
    // False while the pause mark is set; else whether the source plays.
    bool IsPlaying() const;
    bool IsPause() const { return _isPause; }
    float VolumeFactor() const { return _volumeFactor; }
    void SetVolumeFactor(float factor);
    float Volume() const { return _volume; }
    std::uint64_t Generation() const { return generation_; }
    // A reference to the current use.
    SoundTrackRef Ref();

    void Play(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f, bool loop = false, float pitch = 1.0f,
              bool completeEvent = false);
    void FadeIn(float duration, std::function<void()> finish = {});
    void FadeOut(float duration, std::function<void()> finish = {});
    void FadeOriginTo(float duration, float volume, std::function<void()> finish = {});
    void FadeTo(float duration, float volume, std::function<void()> finish = {});
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    void Mute(bool mute);
    void Destroy();

    // The pool's hand-out: a new use (new generation) without the listeners,
    // completion watch and volume tweens of the earlier one.
    void Internal_BeginUse();

  private:
    void ApplyVolume();
    void StartWatch();
    void StopWatch();
    void KillFades();
    void Fade(float to, float duration, std::function<void()> finish);
    static engine::Routine Watch(std::weak_ptr<SoundTrack> self, std::uint64_t generation);

    engine::Ref<engine::AudioSource> _audioSource;
    bool _completeEvent = false;
    engine::RoutineHandle _routine;
    bool _isPause = false;
    float _volume = 1.0f;
    float _volumeFactor = 1.0f;
    std::uint64_t generation_ = 0;
};

}  // namespace VyrGame
