/*
 * Ties an audio source's level to a user volume setting by way of change events. Enabling
 * subscribes and disabling unsubscribes, while the subclasses supply the event name and the
 * setting to read. Enable, start and each change event all end in UpdateVolume, which does nothing
 * until the component has started, so the mute set in OnAwake lasts until then.
 */
#include "framework/audio/volume_adaption.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/visitor.h"

ENGINE_REFLECT(VyrGame::VolumeAdaption, "VyrGame.VolumeAdaption") {
    t.Base<VyrGame::BaseObject>();
    t.Field("ratio", &VyrGame::VolumeAdaption::ratio);
    t.Method("UpdateVolume", &VyrGame::VolumeAdaption::UpdateVolume);
}
ENGINE_REFLECT(VyrGame::MusicVolumeAdaption, "VyrGame.MusicVolumeAdaption") {
    t.Base<VyrGame::VolumeAdaption>();
}
ENGINE_REFLECT(VyrGame::SoundVolumeAdaption, "VyrGame.SoundVolumeAdaption") {
    t.Base<VyrGame::VolumeAdaption>();
}

namespace VyrGame {

void VolumeAdaption::OnAwake() {
    BaseObject::OnAwake();
    music = GetComponent<engine::AudioSource>();
    if (music) music->SetMute(true);
}

void VolumeAdaption::OnEnabled() {
    BaseObject::OnEnabled();
    AddListener();
    UpdateVolume();
}

void VolumeAdaption::OnStart() {
    BaseObject::OnStart();
    UpdateVolume();
}

void VolumeAdaption::OnDisabled() {
    BaseObject::OnDisabled();
    RemoveListener();
}

void VolumeAdaption::UpdateVolume() {
    if (!isStarted || !music) return;
    music->SetMute(false);
    // With a setting of 0.5 and a ratio of 0.8 the source plays at 0.4.
    music->SetVolume(Volume() * ratio);
}

void VolumeAdaption::Listen(std::string_view event, bool on) {
    EventDispatcher* user = Visitor::UserDataEvents();
    // Without a user data dispatcher no subscription is made, and the next attempt comes with the
    // next enable.
    if (user == nullptr) return;
    // Built once and kept, so that removal passes the same delegate that was added.
    if (!update_) update_ = engine::Delegate<>(this, &VolumeAdaption::UpdateVolume);
    if (on) user->AddListener(event, update_);
    else user->RemoveListener(event, update_);
}

void MusicVolumeAdaption::AddListener() {
    VolumeAdaption::AddListener();
    Listen("MUSIC_VOLUME_CHANGED", true);
}
void MusicVolumeAdaption::RemoveListener() {
    VolumeAdaption::RemoveListener();
    Listen("MUSIC_VOLUME_CHANGED", false);
}
float MusicVolumeAdaption::Volume() const { return Visitor::MusicVolume(); }

void SoundVolumeAdaption::AddListener() {
    VolumeAdaption::AddListener();
    Listen("SOUND_VOLUME_CHANGED", true);
}
void SoundVolumeAdaption::RemoveListener() {
    VolumeAdaption::RemoveListener();
    Listen("SOUND_VOLUME_CHANGED", false);
}
float SoundVolumeAdaption::Volume() const { return Visitor::SoundVolume(); }

}  // namespace VyrGame
