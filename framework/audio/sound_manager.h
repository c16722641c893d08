#pragma once
// SoundManager: plays catalogue audio ids or clips on tracks from its pool,
// keeps tracks under names when asked, applies its volume factor (the user's
// volume setting) to every track it has out, and gives back tracks that have
// stopped.
//
// Play(audioId, loop, trackName):
//   empty id: error "播放音频id不能为空", no track;
//   id not in the catalogue: error "播放音频项未配置:<id>", no track;
//   else the release pass (every active track that is not playing and not
//   paused goes back to the pool), a track (the named one when it is kept,
//   else a queued or new one, kept under the name when one is given), and
//   the row's clip at the row's volume and pitch, without completion watch.
// A paused track is not released by the release pass: its pause survives
// until UnPause or Stop.
//
// AutoGC (the audio system's housekeeping): the release pass, then the idle
// tracks above the pool count are destroyed, longest idle first, and the
// engine unloads unused assets when any was destroyed. AutoRelease (low
// memory) destroys every idle track.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/audio/audio_source_pool.h"
#include "framework/audio/sound_track_ref.h"

namespace VyrGame {

class SoundManager {
  public:
    SoundManager(engine::Transform* parent, int poolCount);
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    SoundTrackRef Play(std::string_view audioId, bool loop, std::string_view trackName);
    // Sees every catalogue id that starts playing, sounds and music alike
    // (walkthroughs record them); none by default.
    static inline std::function<void(std::string_view audioId)> playObserver;
    SoundTrackRef Play(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f, bool loop = false);
    SoundTrackRef CreateTrack();
    SoundTrackRef GetTrack(std::string_view trackName);
    // A stale or empty reference is ignored.
    void ReleaseTrack(const SoundTrackRef& track);
    bool ClearTrack(std::string_view trackName);
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    float VolumeFactor() const { return _volumeFactor; }
    void SetVolumeFactor(float factor);
    void AutoRelease();
    // True when the trim destroyed tracks (and asked for the unloading).
    bool AutoGC();
    void Destroy();
    AudioSourcePool& AudioPool() { return *_audioPool; }
    int PoolCount() const { return _poolCount; }

  protected:
    void ReleasePass();

  private:
    void OnSpawn(const AudioSourcePool::Item& track, TemplatePool<SoundTrack>* pool);
    void OnDespawn(const AudioSourcePool::Item& track, TemplatePool<SoundTrack>* pool);

    std::unique_ptr<AudioSourcePool> _audioPool;
    int _poolCount;
    float _volumeFactor = 1.0f;
    engine::Delegate<AudioSourcePool::Item, TemplatePool<SoundTrack>*> spawnHandler_;
    engine::Delegate<AudioSourcePool::Item, TemplatePool<SoundTrack>*> despawnHandler_;
};

}  // namespace VyrGame
