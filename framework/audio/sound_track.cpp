/*
 * Drives one engine audio source as a reusable channel. Play configures the source, posts START
 * and, when asked, starts a coroutine that polls the source every frame and posts COMPLETE once it
 * is no longer playing. That poll cannot tell a finished clip from a paused or stopped one, so
 * Pause and Stop cancel it before touching the source, and UnPause starts a new one. The source
 * can vanish while the track lives on, so public operations check for it first. Raising the
 * generation in Internal_BeginUse cuts off old references and any old poll alike.
 */
#include "framework/audio/sound_track.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/sched/wait.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/audio/sound_track_ref.h"
#include "framework/core/visitor.h"

namespace VyrGame {

SoundTrack::SoundTrack(engine::AudioSource* audioSource) : _audioSource(audioSource) {}

SoundTrack::~SoundTrack() { StopWatch(); }

void SoundTrack::SetAudioSource(engine::AudioSource* audioSource) { _audioSource = audioSource; }

engine::AudioSource* SoundTrack::AudioSource() const { return _audioSource.get(); }

bool SoundTrack::IsDestroy() const { return !_audioSource; }

bool SoundTrack::IsPlaying() const {
    if (_isPause) return false;
    return _audioSource && _audioSource->isPlaying();
}

// Needs the track to be owned by a shared_ptr already. Play and Stop call this for their event
// argument, so the same holds for them.
SoundTrackRef SoundTrack::Ref() { return SoundTrackRef(shared_from_this(), generation_); }

void SoundTrack::SetVolumeFactor(float factor) {
    _volumeFactor = factor;
    ApplyVolume();
}

void SoundTrack::ApplyVolume() {
    // Without a clip only the factor is stored, and the next Play multiplies it in. With one, this
    // overwrites the level a fade has left on the source.
    if (_audioSource && _audioSource->clip()) _audioSource->SetVolume(_volumeFactor * _volume);
}

void SoundTrack::Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop, float pitch,
                      bool completeEvent) {
    if (IsDestroy()) return;
    _isPause = false;
    _volume = volume;
    engine::AudioSource& source = *_audioSource;
    source.SetClip(std::move(clip));
    source.SetVolume(_volumeFactor * volume);
    source.SetLoop(loop);
    source.SetPitch(pitch);
    // Kept beyond this call because UnPause reads it to decide whether to watch again.
    _completeEvent = completeEvent;
    source.Play();
    // Posted before the watch starts, so START precedes COMPLETE even if the first poll already
    // finds the source silent.
    DispatchEvent(START, Ref());
    if (_completeEvent) StartWatch();
}

// Static with a weak pointer, so a suspended watch does not keep the track alive. `generation` is
// the use it was started for: a watch begun at 3 leaves without posting once the track has moved
// on to 4.
engine::Routine SoundTrack::Watch(std::weak_ptr<SoundTrack> self, std::uint64_t generation) {
    for (;;) {
        {
            // The strong pointer must be gone before the co_await below, or the suspended
            // coroutine would own the track between frames. The enclosing block ends its life in
            // time.
            auto track = self.lock();
            if (!track || track->generation_ != generation) co_return;
            // A source destroyed under a watched play ends the watch quietly.
            if (!track->_audioSource) {
                track->_routine = {};
                co_return;
            }
            if (!track->_audioSource->isPlaying()) {
                // Cleared before the post, so a listener that plays again can store a new handle,
                // and StopWatch does not try to stop the routine that is running right now.
                track->_routine = {};
                track->DispatchEvent(COMPLETE, track->Ref());
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

void SoundTrack::StartWatch() {
    // Keeps at most one watch per track; two would each post COMPLETE.
    StopWatch();
    DriverManager* driver = Visitor::Driver();
    if (driver == nullptr) return;
    // The first step may post "COMPLETE" and clear _routine before the
    // handle comes back; keep the handle only while the watch still runs.
    engine::RoutineHandle handle = driver->StartOneRoutine(Watch(weak_from_this(), generation_));
    if (handle.running()) _routine = handle;
}

void SoundTrack::StopWatch() {
    if (!_routine) return;
    if (DriverManager* driver = Visitor::Driver()) driver->StopOneRoutine(_routine);
    _routine = {};
}

void SoundTrack::KillFades() {
    if (_audioSource) engine::KillTweens(_audioSource.get());
}

// The source is dereferenced unchecked, so callers test IsDestroy first. If no tween comes back,
// `finish` is not called.
void SoundTrack::Fade(float to, float duration, std::function<void()> finish) {
    auto tween = engine::TweenVolume(*_audioSource, to, duration);
    if (tween && finish) tween->OnComplete(std::move(finish));
}

void SoundTrack::FadeIn(float duration, std::function<void()> finish) {
    if (IsDestroy()) return;
    // Read before the volume is zeroed, as it is the level to return to: a source at 0.4 jumps to
    // 0 and climbs back to 0.4.
    const float target = _audioSource->volume();
    _audioSource->SetVolume(0.0f);
    Fade(target, duration, std::move(finish));
}

void SoundTrack::FadeOut(float duration, std::function<void()> finish) {
    if (IsDestroy()) return;
    Fade(0.0f, duration, std::move(finish));
}

void SoundTrack::FadeOriginTo(float duration, float volume, std::function<void()> finish) {
    if (IsDestroy()) return;
    // `volume` is on the scale Play uses: with a factor of 0.5, 0.8 ends at 0.4. FadeTo takes the
    // source's final level, so 0.8 there ends at 0.8.
    Fade(_volumeFactor * volume, duration, std::move(finish));
}

void SoundTrack::FadeTo(float duration, float volume, std::function<void()> finish) {
    if (IsDestroy()) return;
    Fade(volume, duration, std::move(finish));
}

void SoundTrack::PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume) {
    if (IsDestroy()) return;
    engine::AudioSource& source = *_audioSource;
    source.SetPitch(1.0f);
    // The factor travels in the one-shot's own volume instead. `_volume` is untouched, and neither
    // START nor a watch follows.
    source.SetVolume(1.0f);
    source.SetLoop(false);
    source.PlayOneShot(std::move(clip), _volumeFactor * volume);
}

void SoundTrack::Stop() {
    if (IsDestroy()) return;
    _isPause = false;
    StopWatch();
    _audioSource->Stop();
    // The listeners have to hear STOP before they are removed.
    DispatchEvent(STOP, Ref());
    RemoveAllEvent();
}

void SoundTrack::Pause() {
    if (IsDestroy()) return;
    _isPause = true;
    StopWatch();
    _audioSource->Pause();
}

void SoundTrack::UnPause() {
    if (IsDestroy()) return;
    _isPause = false;
    _audioSource->UnPause();
    if (_completeEvent) StartWatch();
}

void SoundTrack::Mute(bool mute) {
    if (!IsDestroy()) _audioSource->SetMute(mute);
}

// Unlike Stop, this posts nothing to the listeners. It only lets go of the source and does not
// destroy its scene object.
void SoundTrack::Destroy() {
    _isPause = false;
    if (_audioSource) _audioSource->Stop();
    StopWatch();
    RemoveAllEvent();
    _audioSource = nullptr;
}

// Volume, factor and the source's clip stay as they were; the next Play sets the clip and volume
// anew.
void SoundTrack::Internal_BeginUse() {
    ++generation_;
    StopWatch();
    KillFades();
    RemoveAllEvent();
    _completeEvent = false;
    _isPause = false;
}

}  // namespace VyrGame
