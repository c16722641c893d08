/*
 * Sources register with one clock per world, and that clock's Input-stage hook moves them forward.
 * AudioSource::Advance decides where a voice is and when it ends, while the device is only told to
 * start, stop, pause or change volume, so positions hold even if the device renders nothing. Main
 * voices and one-shots draw their ids from the same counter, which keeps them apart on the device.
 * The playing and paused flags belong to the main voice; one-shots live in their own list.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

int NextVoice() {
    static int next = 1;
    return next++;
}

struct InstalledClock {
    World* world;
    std::weak_ptr<AudioClock> clock;
};
std::vector<InstalledClock>& Clocks() {
    static std::vector<InstalledClock> clocks;
    return clocks;
}

}  // namespace

ENGINE_REFLECT(engine::AudioSource, "engine.AudioSource") {
    t.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    t.Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
    t.Property("mute", &AudioSource::mute, &AudioSource::SetMute);
    t.Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
}

// The hook's lambda holds the shared pointer that keeps the clock alive; the list and the sources
// hold weak ones, so neither prolongs its life. Returns null when there is no current world.
std::shared_ptr<AudioClock> AudioClock::ForCurrentWorld() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    auto& clocks = Clocks();
    // Dead entries go first, since a new world may be allocated at the address of a destroyed one
    // and would otherwise match its expired clock.
    std::erase_if(clocks, [](const InstalledClock& c) { return c.clock.expired(); });
    for (const auto& c : clocks)
        if (c.world == world) return c.clock.lock();
    auto clock = std::make_shared<AudioClock>();
    World* w = world;
    world->loop().AddHook(FrameStage::Input, "AudioClock.Advance",
                          [clock, w] { clock->Advance(w->clock().unscaledDeltaTime()); });
    clocks.push_back({world, clock});
    return clock;
}

void AudioClock::Add(AudioSource* source) {
    // A source listed twice would move two steps per frame.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}
void AudioClock::Remove(AudioSource* source) { std::erase(sources_, source); }
void AudioClock::Advance(double seconds) {
    // Sources do not add or remove sources while advancing; a copy keeps the
    // loop safe all the same.
    const std::vector<AudioSource*> list = sources_;
    for (AudioSource* s : list) s->Advance(seconds);
}

AudioSource::AudioSource() : voice_(NextVoice()) {}

AudioSource::~AudioSource() {
    // The clock keeps raw pointers, so the source must leave the list before it dies. The lock
    // fails harmlessly if the clock went first.
    if (auto clock = clock_.lock()) clock->Remove(this);
    StopVoices();
}

void AudioSource::OnCreate() {
    auto clock = AudioClock::ForCurrentWorld();
    if (clock) {
        clock->Add(this);
        clock_ = clock;
    }
}

void AudioSource::OnEnabled() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

// Only the main voice stops; one-shots already sounding play on. Assigning the same clip again
// also stops and rewinds.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (playing_) {
        AudioDevice::Current().StopVoice(voice_);
        playing_ = false;
        paused_ = false;
    }
    clip_ = std::move(clip);
    time_ = 0.0;
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    // The volume is stored even while muted, so unmuting brings back the latest value. Running
    // one-shots keep the level they started with.
    if (playing_) AudioDevice::Current().SetVoiceVolume(voice_, DeviceVolume(v));
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (playing_) AudioDevice::Current().SetVoiceVolume(voice_, DeviceVolume(volume_));
}

void AudioSource::SetTime(float seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    // Without a clip the length is 0, so any position becomes 0. With a 2 s clip, 5 becomes 2 and
    // -1 becomes 0.
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
    if (playing_ && !paused_ && clip_)
        AudioDevice::Current().StartVoice(voice_, *clip_, time_, DeviceVolume(volume_), loop_);
}

bool AudioSource::isPlaying() const {
    if (!isActiveAndEnabled()) return false;
    if (!oneShots_.empty()) return true;
    return playing_ && !paused_ && clip_ != nullptr;
}

void AudioSource::Play() {
    // The state stays untouched here, so enabling the source later does not resume a refused Play.
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play on an inactive source: " + name());
        return;
    }
    if (!clip_) return;
    time_ = 0.0;
    playing_ = true;
    paused_ = false;
    AudioDevice::Current().StartVoice(voice_, *clip_, 0.0, DeviceVolume(volume_), loop_);
}

void AudioSource::Stop() {
    // Must run before playing_ is cleared, because StopVoices reads it to decide whether the main
    // voice needs stopping.
    StopVoices();
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::StopVoices() {
    if (playing_) AudioDevice::Current().StopVoice(voice_);
    for (const auto& o : oneShots_) AudioDevice::Current().StopVoice(o.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    AudioDevice::Current().PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    AudioDevice::Current().PauseVoice(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play on an inactive source: " + name());
        return;
    }
    const int voice = NextVoice();
    const float v = volume_ * volumeScale;
    // The device gets the clip before the next line moves the pointer into the list.
    AudioDevice::Current().StartVoice(voice, *clip, 0.0, DeviceVolume(v), false);
    oneShots_.push_back({voice, std::move(clip), 0.0, v});
}

void AudioSource::Advance(double seconds) {
    const double step = seconds * pitch_;
    if (playing_ && !paused_ && clip_) {
        const double length = clip_->length();
        time_ += step;
        if (time_ >= length) {
            // A zero length would make fmod return NaN, so a looping clip of length 0 ends
            // instead. With length 0.1, a position of 0.13 wraps to 0.03 and the overshoot is
            // kept.
            if (loop_ && length > 0.0) {
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0;
                AudioDevice::Current().StopVoice(voice_);
            }
        }
    }
    // One-shots share the source's pitch but move on even while the main voice is paused.
    for (auto& o : oneShots_) o.time += step;
    std::erase_if(oneShots_, [](const OneShot& o) {
        if (o.time < o.clip->length()) return false;
        AudioDevice::Current().StopVoice(o.voice);
        return true;
    });
}

}  // namespace engine
