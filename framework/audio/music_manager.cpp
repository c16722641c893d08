/*
 * Runs background music on named tracks of the pool, where the name is how later calls find the
 * current music again. An empty track name stands for the default track. Calls by id take clip and
 * volume from the catalogue row; the cross-fades all end in the form with a track name, which lets
 * two tracks sound at once by moving the name from the old one to the new.
 */
#include "framework/audio/music_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "framework/audio/audio_raw_getter.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"

namespace VyrGame {

SoundTrackRef MusicManager::PlayBgm(std::string_view audioId, bool isLoop) {
    return Play(audioId, isLoop, DefaultTrackName);
}

SoundTrackRef MusicManager::PlayBgm(std::shared_ptr<engine::AudioClip> audioClip, float volume, bool isLoop,
                                    std::string_view trackName) {
    SoundTrackRef track = GetTrack(NameOr(trackName));
    track.Play(std::move(audioClip), volume, isLoop, 1.0f, true);
    return track;
}

void MusicManager::StopBgm(std::string_view trackName) { ClearTrack(NameOr(trackName)); }
void MusicManager::PauseBgm(std::string_view trackName) { GetTrack(NameOr(trackName)).Pause(); }
void MusicManager::UnPauseBgm(std::string_view trackName) { GetTrack(NameOr(trackName)).UnPause(); }

void MusicManager::FadeChangeBgm(std::string_view audioId, float duration, bool isLoop) {
    if (audioId.empty()) {
        engine::Log::Error("播放音频id不能为空");
        return;
    }
    AudioRawGetter* getter = Visitor::Audio ? &Visitor::Audio->RawGetter() : nullptr;
    const AudioParam* row = getter ? getter->GetAudioParam(audioId) : nullptr;
    if (row == nullptr) {
        engine::Log::Error("播放音频项未配置:" + std::string(audioId));
        return;
    }
    // This path does not go through Play, so the observer has to be told here, after the row is
    // known to exist.
    if (playObserver) playObserver(audioId);
    FadeChangeBgm(DefaultTrackName, getter->GetClipByAudioId(audioId), duration, row->volumeFactor, isLoop);
}

void MusicManager::FadeChangeBgm(std::shared_ptr<engine::AudioClip> audioClip, float duration, float volume,
                                 bool isLoop) {
    FadeChangeBgm(DefaultTrackName, std::move(audioClip), duration, volume, isLoop);
}

void MusicManager::FadeChangeBgm(std::string_view trackName, std::shared_ptr<engine::AudioClip> audioClip,
                                 float duration, float volume, bool isLoop) {
    const std::string_view name = NameOr(trackName);
    SoundTrackRef old = GetTrack(name);
    if (old.IsPlaying()) {
        // The old track gives up its name but plays on. Otherwise the next GetTrack would return
        // the same track and the new clip would replace the music that should fade out.
        AudioPool().CleanKeyObject(name);
        // The reference is captured by value; if the track has gone back to the pool before the
        // fade ends, ReleaseTrack ignores it as stale.
        old.FadeOut(duration, [this, old] { ReleaseTrack(old); });
    }
    // When nothing was playing, the name was kept and this is the same track as old.
    SoundTrackRef fresh = GetTrack(name);
    fresh.Play(std::move(audioClip), volume, isLoop, 1.0f, false);
    // FadeIn comes after Play, whose volume is the level to reach: 0.6 at a user volume of 1 rises
    // from 0 to 0.6.
    fresh.FadeIn(duration);
}

void MusicManager::FadeBgmVolumeTo(float duration, float volume) { GetTrack(DefaultTrackName).FadeTo(duration, volume); }

}  // namespace VyrGame
