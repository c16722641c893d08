/*
 * Hands out pooled tracks as references and takes them back once they are silent. Play checks the
 * id, returns stopped tracks to the pool and only then spawns, so finished tracks can be used
 * again. The volume factor reaches tracks by two ways: SetVolumeFactor updates those in use, and
 * the spawn handler sets it on those that come out later.
 */
#include "framework/audio/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "framework/audio/audio_raw_getter.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"

namespace VyrGame {

SoundManager::SoundManager(engine::Transform* parent, int poolCount)
    : _audioPool(std::make_unique<AudioSourcePool>(parent)), _poolCount(poolCount) {
    // The delegates are kept as members because the destructor and Destroy need them again to
    // remove the handlers.
    spawnHandler_ = engine::Delegate<AudioSourcePool::Item, TemplatePool<SoundTrack>*>(this, &SoundManager::OnSpawn);
    despawnHandler_ =
        engine::Delegate<AudioSourcePool::Item, TemplatePool<SoundTrack>*>(this, &SoundManager::OnDespawn);
    _audioPool->OnObjectSpawn.Add(spawnHandler_);
    _audioPool->OnObjectDeSpawn.Add(despawnHandler_);
}

SoundManager::~SoundManager() {
    // The pool is destroyed after this body, so the handlers are detached first to keep it from
    // calling into a manager that is going away.
    _audioPool->OnObjectSpawn.Remove(spawnHandler_);
    _audioPool->OnObjectDeSpawn.Remove(despawnHandler_);
}

void SoundManager::OnSpawn(const AudioSourcePool::Item& track, TemplatePool<SoundTrack>*) {
    // SetVolumeFactor skips idle tracks. One that lay in the pool while the factor went from 1 to
    // 0.5 gets the 0.5 here.
    track->SetVolumeFactor(_volumeFactor);
}

void SoundManager::OnDespawn(const AudioSourcePool::Item&, TemplatePool<SoundTrack>*) {}

void SoundManager::ReleasePass() {
    // Works on a copy, because Despawn changes the pool's active tracks during the loop.
    const std::vector<AudioSourcePool::Item> active = _audioPool->ActiveObjects();
    for (const auto& track : active)
        if (track && !track->IsPlaying() && !track->IsPause()) _audioPool->Despawn(track);
}

SoundTrackRef SoundManager::Play(std::string_view audioId, bool loop, std::string_view trackName) {
    if (audioId.empty()) {
        engine::Log::Error("播放音频id不能为空");
        return nullptr;
    }
    AudioRawGetter* getter = Visitor::Audio ? &Visitor::Audio->RawGetter() : nullptr;
    const AudioParam* row = getter ? getter->GetAudioParam(audioId) : nullptr;
    if (row == nullptr) {
        engine::Log::Error("播放音频项未配置:" + std::string(audioId));
        return nullptr;
    }
    auto clip = getter->GetClipByAudioId(audioId);
    if (playObserver) playObserver(audioId);
    // Has to run before Spawn, or a track that has just finished could not be used for this sound.
    ReleasePass();
    auto track = trackName.empty() ? _audioPool->Spawn() : _audioPool->Spawn(trackName);
    track->Play(std::move(clip), row->volumeFactor, loop, row->pitchFactor, false);
    return track->Ref();
}

SoundTrackRef SoundManager::Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop) {
    ReleasePass();
    auto track = _audioPool->Spawn();
    track->Play(std::move(clip), volume, loop, 1.0f, false);
    return track->Ref();
}

// The track is neither playing nor paused, so the next Play or AutoGC takes it back unless the
// caller starts it first.
SoundTrackRef SoundManager::CreateTrack() { return _audioPool->Spawn()->Ref(); }

// Not a plain lookup: a name not in use gets a track spawned for it.
SoundTrackRef SoundManager::GetTrack(std::string_view trackName) { return _audioPool->Spawn(trackName)->Ref(); }

void SoundManager::ReleaseTrack(const SoundTrackRef& track) {
    // A track that went back and was handed out again belongs to its new user, and an old
    // reference must not end that sound.
    if (track.IsCurrent()) _audioPool->Despawn(track.Track());
}

bool SoundManager::ClearTrack(std::string_view trackName) { return _audioPool->Despawn(trackName); }

void SoundManager::StopAll() { _audioPool->DespawnAllActiveObjects(); }

void SoundManager::PauseAll() {
    const auto active = _audioPool->ActiveObjects();
    for (const auto& t : active)
        if (t) t->Pause();
}

void SoundManager::UnPauseAll() {
    const auto active = _audioPool->ActiveObjects();
    for (const auto& t : active)
        if (t) t->UnPause();
}

void SoundManager::SetVolumeFactor(float factor) {
    // Stored first, so that OnSpawn gives the same factor to tracks spawned from now on.
    _volumeFactor = factor;
    const auto active = _audioPool->ActiveObjects();
    for (const auto& t : active)
        if (t) t->SetVolumeFactor(factor);
}

void SoundManager::AutoRelease() { _audioPool->Release(); }

bool SoundManager::AutoGC() {
    // Stopped tracks must be idle before the trim can count them: with 18 silent tracks out and a
    // limit of 16, the pass makes 18 idle and the trim destroys 2.
    ReleasePass();
    const bool trimmed = _audioPool->ReleaseWithLimitCount(_poolCount);
    if (trimmed) engine::Resources::UnloadUnused();
    return trimmed;
}

void SoundManager::Destroy() {
    // With the spawn handler gone, tracks spawned later no longer receive the volume factor, so
    // this belongs at the end of the manager's use.
    _audioPool->OnObjectSpawn.Remove(spawnHandler_);
    _audioPool->OnObjectDeSpawn.Remove(despawnHandler_);
    _audioPool->DespawnAllActiveObjects(true);
}

}  // namespace VyrGame
