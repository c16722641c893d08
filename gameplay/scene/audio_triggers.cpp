/*
 * Turns a trigger's TurnOn into a delayed play and keeps handles to the tracks it started.
 * TurnOnHandle starts a timer, the timer calls Play, and Play asks the subclass's PlayTrack for
 * the track and stores it in `_tracks`. ReleaseTracks empties that list on disable or destruction,
 * as the two flags say.
 */
#include "gameplay/scene/audio_triggers.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/value_tweens.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/music_manager.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

void AudioTriggerBase::OnStart() {
    TriggerObject::OnStart();
    // Both flags are forced on whatever was set before, and ahead of the autoplay turn-on below.
    multiTurnOn = true;
    multiTurnOff = true;
    if (autoPlayOnStart) TurnOn();
}

// Each turn-on gets its own timer, so three quick ones lead to three plays.
void AudioTriggerBase::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (audioId.empty()) return;
    // Killed, not completed, when this component is destroyed.
    auto timer = engine::TweenTimer(delay, engine::TweenTarget(this));
    timer->OnComplete([self = engine::Ref<AudioTriggerBase>(this)] {
        if (self) self->Play();
    });
}

void AudioTriggerBase::Play() {
    if (!VyrGame::Visitor::Audio) {
        engine::Log::Error(typeInfo()->simpleName + ": the audio system is not available");
        return;
    }
    VyrGame::SoundTrackRef track = PlayTrack();
    // Ended tracks are dropped here, so the list does not grow with every play. A track that is
    // returned again is removed before it is added, so it is held once.
    std::erase_if(_tracks, [&](const VyrGame::SoundTrackRef& t) { return !t.IsPlaying() || t == track; });
    if (track) _tracks.push_back(track);
}

void AudioTriggerBase::ReleaseTracks() {
    // Swapping first leaves `_tracks` empty, so a destruction that follows a releasing disable
    // finds nothing to fade twice.
    std::vector<VyrGame::SoundTrackRef> tracks;
    tracks.swap(_tracks);
    // Handles that are no longer current are skipped. The fade's callback holds its own copy of
    // the handle and so does not need the trigger to be alive.
    for (const VyrGame::SoundTrackRef& track : tracks)
        if (track.IsCurrent()) track.FadeOut(fadeOut, [track] { track.Stop(); });
}

void AudioTriggerBase::OnDisabled() {
    if (stopWhenDisable) ReleaseTracks();
    TriggerObject::OnDisabled();
}

void AudioTriggerBase::OnDestroyed() {
    if (stopWhenDestroyed) ReleaseTracks();
    TriggerObject::OnDestroyed();
}

// The audio system is used unchecked here because Play has tested it before calling PlayTrack.
VyrGame::SoundTrackRef PlayMusicTrigger::PlayTrack() { return VyrGame::Visitor::Audio->Music().PlayBgm(audioId, true); }

VyrGame::SoundTrackRef PlaySoundTrigger::PlayTrack() {
    return VyrGame::Visitor::Audio->Sound().Play(audioId, loop, "");
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::AudioTriggerBase, "Brinmor4.AudioTriggerBase") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("audioId", &Brinmor4::AudioTriggerBase::audioId);
    t.Field("autoPlayOnStart", &Brinmor4::AudioTriggerBase::autoPlayOnStart);
    t.Field("delay", &Brinmor4::AudioTriggerBase::delay);
    t.Field("fadeOut", &Brinmor4::AudioTriggerBase::fadeOut);
    t.Field("stopWhenDestroyed", &Brinmor4::AudioTriggerBase::stopWhenDestroyed);
    t.Field("stopWhenDisable", &Brinmor4::AudioTriggerBase::stopWhenDisable);
}
ENGINE_REFLECT(Brinmor4::PlayMusicTrigger, "Brinmor4.PlayMusicTrigger") { t.Base<Brinmor4::AudioTriggerBase>(); }
ENGINE_REFLECT(Brinmor4::PlaySoundTrigger, "Brinmor4.PlaySoundTrigger") {
    t.Base<Brinmor4::AudioTriggerBase>();
    t.Field("loop", &Brinmor4::PlaySoundTrigger::loop);
}
