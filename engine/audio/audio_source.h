#pragma once
// AudioSource: a component that plays audio clips. The engine's audio clock
// owns the timing in every mode: at frame step 1 each playing voice advances
// by the unscaled delta × pitch (the time scale does not touch audio), and a
// non-looping voice that reaches its clip's length stops, so a watcher sees
// the end in the first frame after it. The device (audio_device.h) only
// renders what the clock says plays.
//
// isPlaying():
//   - true from a Play() that has a clip, in the same frame;
//   - false while paused, after a non-looping end, without a clip, and on a
//     disabled or inactive source;
//   - true while a one-shot voice still sounds.
// Assigning a clip stops the source; Play() then starts from 0. PlayOneShot
// plays the clip once at volume × scale over the current clip, changing no
// state. Play() on a disabled or inactive source logs the warning
// "AudioSource.Play on an inactive source: <object>" and plays nothing.
// Deactivation stops the source; activation with playOnAwake plays from 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioClock;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void SetMute(bool m);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Playback position in seconds. Setting it clamps to [0, length].
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    void SetTime(float seconds);

    bool isPlaying() const;
    // The main voice is paused (Pause without Stop or UnPause).
    bool isPaused() const { return playing_ && paused_; }
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clock's step (frame step 1): advances every voice by `seconds` of
    // unscaled time.
    void Advance(double seconds);

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    struct OneShot {
        int voice;
        std::shared_ptr<AudioClip> clip;
        double time;
        float volume;
    };
    float DeviceVolume(float v) const { return mute_ ? 0.0f : v; }
    void StopVoices();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    int voice_;
    std::vector<OneShot> oneShots_;
    std::weak_ptr<AudioClock> clock_;
};

// The per-world list of sources the clock advances (frame step 1, the Input
// hooks). Made by the first source of a world.
class AudioClock {
  public:
    static std::shared_ptr<AudioClock> ForCurrentWorld();
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Advance(double seconds);
    std::size_t size() const { return sources_.size(); }

  private:
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
