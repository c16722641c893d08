/*
 * Supplies sound tracks to a manager and ties each one to an audio source on its own scene object.
 * A track is created from the template, made active when handed out, and stopped, deactivated and
 * cleaned when taken back. Cleaning looks through the active tracks to decide whether a clip's
 * data can go, so clips in use by another of them stay loaded.
 */
#include "framework/audio/audio_source_pool.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/res/resources.h"

namespace VyrGame {

AudioSourcePool::AudioSourcePool(engine::Transform* parent) : _parent(parent) {}

AudioSourcePool::Item AudioSourcePool::CreateInstance() {
    if (!_template) {
        engine::SceneObject* templ = engine::SceneObject::Create("_Audio_Template_", _parent.get());
        auto* source = templ->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        templ->SetActive(false);
        _template = templ;
    }
    engine::SceneObject* copy = engine::Instantiate(_template.get(), _parent.get());
    return std::make_shared<SoundTrack>(copy->GetComponent<engine::AudioSource>());
}

void AudioSourcePool::OnObjectSpawned(const Item& track) {
    TemplatePool::OnObjectSpawned(track);
    track->Internal_BeginUse();
    if (engine::AudioSource* source = track->AudioSource()) {
        source->SetPlayOnAwake(false);
        // Activation comes last, after play on awake is off, so that it does not start the source
        // by itself.
        source->sceneObject().SetActive(true);
    }
}

void AudioSourcePool::OnObjectDeSpawned(const Item& track) {
    TemplatePool::OnObjectDeSpawned(track);
    if (engine::AudioSource* source = track->AudioSource()) {
        // Stopped before cleaning, because CleanSource may unload the very data being played.
        source->Stop();
        source->sceneObject().SetActive(false);
        CleanSource(*track);
    }
}

void AudioSourcePool::DestroyInstance(const Item& track) {
    // With no source left there is nothing to clean or destroy, but the track itself is still
    // ended below.
    if (engine::AudioSource* source = track->AudioSource()) {
        CleanSource(*track);
        engine::World::Get().Destroy(source->sceneObject());
    }
    track->Destroy();
}

// With two active tracks on one clip, cleaning the first leaves the data loaded, and cleaning the
// second, now its last holder, unloads it.
void AudioSourcePool::CleanSource(SoundTrack& track) {
    engine::AudioSource* source = track.AudioSource();
    if (source == nullptr || !source->clip()) return;
    // This shared pointer keeps the clip alive after the source lets go of it below.
    std::shared_ptr<engine::AudioClip> clip = source->clip();
    bool shared = false;
    for (const Item& other : ActiveObjects()) {
        // The track being cleaned is skipped: if it is still listed as active it would match its
        // own clip, and the data would never be unloaded.
        if (!other || other.get() == &track) continue;
        engine::AudioSource* s = other->AudioSource();
        if (s != nullptr && s->clip() == clip) {
            shared = true;
            break;
        }
    }
    if (!shared) {
        clip->UnloadData();
        // The next load reads the file again rather than the unloaded clip.
        if (!clip->path().empty()) engine::Resources::Forget(clip->path());
    }
    // Done in the shared case too, so that a returned track no longer counts as a holder of the
    // clip.
    source->SetClip(nullptr);
}

}  // namespace VyrGame
