#pragma once
// AudioDevice: where sound goes. The engine's audio clock (audio_source.h)
// decides what plays and for how long; the device only renders it. Two back
// ends: the null device (headless runs and tests: it renders nothing and
// keeps a count of what it was asked) and the SDL2_mixer device for real
// sound, which is chosen only for windowed runs. When SDL audio cannot be
// opened the null device is used instead, with a warning.
//
// Voices are numbered by the caller; a source's main voice and each of its
// one-shot voices have their own numbers.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioDevice {
  public:
    virtual ~AudioDevice();
    virtual std::string name() const = 0;
    virtual void StartVoice(int voice, const AudioClip& clip, double from, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;

    // The device in use (the null device until one is chosen).
    static AudioDevice& Current();
    static void Use(std::unique_ptr<AudioDevice> device);
    // Headless: the null device. Windowed: SDL2_mixer, else the null device
    // with the warning "audio device unavailable, sound is off: <reason>".
    static void SelectForRun(bool headless);
};

class NullAudioDevice final : public AudioDevice {
  public:
    std::string name() const override { return "null"; }
    void StartVoice(int, const AudioClip&, double, float, bool) override { ++starts; }
    void StopVoice(int) override { ++stops; }
    void PauseVoice(int, bool) override {}
    void SetVoiceVolume(int, float) override {}
    int starts = 0;
    int stops = 0;
};

// Opens SDL2_mixer; null (with `reason` set) when it is not built in or
// cannot open.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& reason);

}  // namespace engine
