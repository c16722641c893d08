/*
 * Holds the single audio device the process plays through and chooses it for a run. The slot
 * starts with a null device and Use replaces a null pointer with another, so Current() can be
 * called at any time.
 */
#include "engine/audio/audio_device.h"

#include "engine/log/log.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}
}  // namespace

AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::Current() { return *Slot(); }

void AudioDevice::Use(std::unique_ptr<AudioDevice> device) {
    // The previous device is destroyed here, so references taken from Current() earlier must not
    // be used afterwards.
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioDevice::SelectForRun(bool headless) {
    if (headless) {
        Use(std::make_unique<NullAudioDevice>());
        Log::Info("Audio device: " + Current().name() + " (headless, no sound)");
        return;
    }
    std::string reason;
    auto sdl = OpenSdlAudioDevice(reason);
    if (!sdl) {
        Log::Warning("audio device unavailable, sound is off: " + reason);
        Use(std::make_unique<NullAudioDevice>());
        return;
    }
    Use(std::move(sdl));
    Log::Info("Audio device: " + Current().name());
}

}  // namespace engine
