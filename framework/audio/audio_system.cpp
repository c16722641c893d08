/*
 * Sets up audio from the settings: a root object kept across scene loads, the catalogue index, and
 * one manager each for sounds and music. After that it works through callbacks: frame updates
 * trigger periodic housekeeping, low memory asks both managers to release, and volume events pass
 * the user's volumes on. The managers must exist before the volumes are applied, which fixes the
 * order in the constructor.
 */
#include "framework/audio/audio_system.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "framework/core/event_name.h"
#include "framework/core/game_center.h"
#include "framework/core/visitor.h"

namespace VyrGame {

AudioSystem::AudioSystem() {
    auto setting = AudioSystemSetting::Instance();
    if (!setting) setting = std::make_shared<AudioSystemSetting>();
    gcFrameRate = setting->gcFrameRate;
    // A bad rate is only logged here; OnFrame then skips housekeeping altogether.
    if (gcFrameRate <= 0)
        engine::Log::Error("AudioSystemSetting.gcFrameRate必须大于0: " + std::to_string(gcFrameRate));

    engine::SceneObject* root = engine::SceneObject::Create("_AudioSystem_");
    engine::World::Get().KeepAcrossLoads(*root);
    root_ = root;
    engine::SceneObject* audio = engine::SceneObject::Create("Audio", &root->transform());
    engine::SceneObject* music = engine::SceneObject::Create("Music", &root->transform());

    _rawGetter.Init(setting);
    _soundManager = std::make_unique<SoundManager>(&audio->transform(), setting->maxSoundPool);
    _musicManager = std::make_unique<MusicManager>(&music->transform(), setting->maxMusicPool);

    // The handlers stay in the lists for the life of the process; each
    // checks that this system is still alive, so dropping the system (tests)
    // leaves only inert entries and nothing has to be unhooked at exit.
    std::weak_ptr<char> alive = alive_;
    // The token is captured as a weak pointer, so the list entries do not keep it alive, and it is
    // tested before `this` is touched.
    auto guarded = [alive, this](void (AudioSystem::*method)()) {
        return engine::Delegate<>([alive, this, method] {
            if (!alive.expired()) (this->*method)();
        });
    };
    if (DriverManager* driver = Visitor::Driver()) driver->AddFrameUpdate(guarded(&AudioSystem::OnFrame));
    if (Visitor::GameCenter)
        Visitor::GameCenter->AddListener(EventName::LOW_MEMORY, guarded(&AudioSystem::OnLowMemory));
    if (EventDispatcher* user = Visitor::UserDataEvents()) {
        user->AddListener("SOUND_VOLUME_CHANGED", guarded(&AudioSystem::OnSoundVolume));
        user->AddListener("MUSIC_VOLUME_CHANGED", guarded(&AudioSystem::OnMusicVolume));
    }
    // The events report later changes only, so the current volumes are applied once here.
    OnSoundVolume();
    OnMusicVolume();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OnFrame() {
    // Also keeps the modulo below from dividing by zero.
    if (gcFrameRate <= 0) return;
    // With a rate of 300 this passes on frames 300, 600, 900 and so on.
    if (engine::Time::frameCount() % gcFrameRate != 0) return;
    ++housekeepingCount_;
    _soundManager->AutoGC();
    _musicManager->AutoGC();
}

// Runs at once when memory is low, whatever gcFrameRate says.
void AudioSystem::OnLowMemory() {
    _soundManager->AutoRelease();
    _musicManager->AutoRelease();
}

void AudioSystem::OnSoundVolume() { _soundManager->SetVolumeFactor(Visitor::SoundVolume()); }
void AudioSystem::OnMusicVolume() { _musicManager->SetVolumeFactor(Visitor::MusicVolume()); }

}  // namespace VyrGame
