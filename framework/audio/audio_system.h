#pragma once
// AudioSystem: the audio service (Visitor::Audio), made once by the
// launcher. It builds the catalogue, a sound manager for effects (under
// "_AudioSystem_/Audio") and a music manager (under "_AudioSystem_/Music");
// "_AudioSystem_" is kept across scene loads. It keeps the managers' volume
// factors equal to the user's sound and music volumes, trims both pools in
// every frame whose frame count is a multiple of gcFrameRate, and destroys
// their idle tracks on "LOW_MEMORY" (playing and paused tracks stay).
//
// Without the settings asset the catalogue is empty and the numbers are the
// defaults (300, 16, 4). A gcFrameRate of 0 or less turns the housekeeping
// off, with the error "AudioSystemSetting.gcFrameRate必须大于0: <n>".

#include <memory>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/audio/audio_raw_getter.h"
#include "framework/audio/music_manager.h"
#include "framework/audio/sound_manager.h"

namespace engine {
class SceneObject;
}

namespace VyrGame {

class AudioSystem {
  public:
    static constexpr std::string_view SoundFolderPath = "content/Audios";
    static constexpr std::string_view SoundResPath = "Audios/";

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    SoundManager& Sound() { return *_soundManager; }
    MusicManager& Music() { return *_musicManager; }
    AudioRawGetter& RawGetter() { return _rawGetter; }
    int gcFrameRate = 300;
    // Housekeeping runs so far (tests).
    int HousekeepingCount() const { return housekeepingCount_; }
    engine::SceneObject* Root() const { return root_.get(); }

  private:
    void OnFrame();
    void OnLowMemory();
    void OnSoundVolume();
    void OnMusicVolume();

    AudioRawGetter _rawGetter;
    std::unique_ptr<SoundManager> _soundManager;
    std::unique_ptr<MusicManager> _musicManager;
    engine::Ref<engine::SceneObject> root_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    int housekeepingCount_ = 0;
};

}  // namespace VyrGame
