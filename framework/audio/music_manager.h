#pragma once
// MusicManager: the sound manager for background music. It plays on named
// tracks, by default "DefaultTrackName", and cross-fades from the playing
// music to new music: the old track loses the name, fades out over the
// duration and then goes back to the pool, while a fresh track under the
// name plays the new clip and fades in from 0 over the same duration.
//
// FadeChangeBgm by id with an empty id or one the catalogue lacks logs as
// PlayBgm does ("播放音频id不能为空", "播放音频项未配置:<id>") and leaves the
// current music alone.

#include <memory>
#include <string_view>

#include "framework/audio/sound_manager.h"

namespace VyrGame {

class MusicManager : public SoundManager {
  public:
    static constexpr std::string_view DefaultTrackName = "DefaultTrackName";

    explicit MusicManager(engine::Transform* parent, int poolCount = 16) : SoundManager(parent, poolCount) {}

    SoundTrackRef PlayBgm(std::string_view audioId, bool isLoop = true);
    // Watched for completion: the track posts "COMPLETE" when a
    // non-looping clip ends.
    SoundTrackRef PlayBgm(std::shared_ptr<engine::AudioClip> audioClip, float volume = 1.0f, bool isLoop = true,
                          std::string_view trackName = {});
    void StopBgm(std::string_view trackName = {});
    void PauseBgm(std::string_view trackName = {});
    void UnPauseBgm(std::string_view trackName = {});
    void FadeChangeBgm(std::string_view audioId, float duration, bool isLoop);
    void FadeChangeBgm(std::shared_ptr<engine::AudioClip> audioClip, float duration, float volume, bool isLoop);
    void FadeChangeBgm(std::string_view trackName, std::shared_ptr<engine::AudioClip> audioClip, float duration,
                       float volume, bool isLoop);
    void FadeBgmVolumeTo(float duration, float volume);
    SoundTrackRef DefaultBgmTrack() { return GetTrack(DefaultTrackName); }

  private:
    static std::string_view NameOr(std::string_view name) { return name.empty() ? DefaultTrackName : name; }
};

}  // namespace VyrGame
