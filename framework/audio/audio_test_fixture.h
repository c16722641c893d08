/*
 * Gives each audio test its own content folder and user volumes, and leaves the start of the audio
 * system to the test. SetUp moves the content root to a temporary folder, writes the catalogue and
 * clips there and registers the volume sources. The test may then change volumes or rewrite the
 * catalogue before it calls StartAudio. TearDown drops the audio system first, then the cached
 * settings, and puts the old content root back.
 */
#pragma once
// Shared set-up of the audio tests: a content folder with a catalogue and
// generated WAV files, user volumes the test can change, and the audio
// system registered as Visitor::Audio.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/testing/wav_writer.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/audio_system_setting.h"
#include "framework/core/event_dispatcher.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame::testing {

// Stands in for the user settings: two volumes and their change events.
struct FakeUserVolumes : EventDispatcher {
    float sound = 1.0f;
    float music = 1.0f;
    void SetSound(float v) {
        // The value is stored before the event goes out, because the event carries no number and a
        // listener has to read the new volume back.
        sound = v;
        DispatchEvent("SOUND_VOLUME_CHANGED");
    }
    void SetMusic(float v) {
        music = v;
        DispatchEvent("MUSIC_VOLUME_CHANGED");
    }
};

class AudioTest : public FrameworkTest {
  protected:
    // Beside the plain rows there are edge cases: "silent" names a file that SetUp does not write,
    // "escape" has a path that climbs above the content folder, "click" appears twice with
    // different clips and volumes, and "case" and "again" list the same materials in opposite
    // order.
    static constexpr const char* kCatalogue = R"({"type": "VyrGame.AudioSystemSetting", "fields": {
        "gcFrameRate": 300, "maxSoundPool": 16, "maxMusicPool": 4,
        "audioParams": [
          {"audioId": "click", "audioPath": "Sfx/click", "volumeFactor": 0.8, "pitchFactor": 1.5},
          {"audioId": "long", "audioPath": "Sfx/long", "volumeFactor": 0.5},
          {"audioId": "menu", "audioPath": "Music/menu", "volumeFactor": 0.6},
          {"audioId": "level", "audioPath": "Music/level", "volumeFactor": 1.0},
          {"audioId": "silent", "audioPath": "Sfx/missing"},
          {"audioId": "escape", "audioPath": "../../outside"},
          {"audioId": "step", "audioPath": "Sfx/step1", "randomAudios": ["Sfx/step2", "Sfx/step3"]},
          {"audioId": "click", "audioPath": "Sfx/long", "volumeFactor": 0.1}
        ],
        "audioMaterials": [
          {"matchAudioId": "hit", "materials": ["wood", "metal"]},
          {"matchAudioId": "case", "materials": ["a", "B"]},
          {"matchAudioId": "again", "materials": ["B", "a"]}
        ]}})";

    void SetUp() override {
        FrameworkTest::SetUp();
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(folder_.Path());
        // Settings cached by an earlier test would otherwise be returned instead of the file
        // written next.
        AudioSystemSetting::Internal_Reset();
        WriteCatalogue(kCatalogue);
        const auto audios = folder_.Path() / "Audios";
        engine::testing::WriteWav(audios / "Sfx" / "click.wav", 0.05);
        engine::testing::WriteWav(audios / "Sfx" / "long.wav", 1.0);
        engine::testing::WriteWav(audios / "Music" / "menu.wav", 3.0);
        engine::testing::WriteWav(audios / "Music" / "level.wav", 3.0);
        for (const char* n : {"step1", "step2", "step3"}) engine::testing::WriteWav(audios / "Sfx" / (std::string(n) + ".wav"), 0.1);
        user_ = std::make_shared<FakeUserVolumes>();
        GameServiceFactories f;
        // The lambdas share ownership of the volumes, so these live as long as the factories do,
        // and each call reads the present value rather than the one at set-up.
        f.soundVolume = [u = user_] { return u->sound; };
        f.musicVolume = [u = user_] { return u->music; };
        f.userDataEvents = [u = user_]() -> EventDispatcher* { return u.get(); };
        Visitor::SetGameServiceFactories(std::move(f));
    }
    void TearDown() override {
        // The audio system goes while the services and the content folder it was started with are
        // still in place.
        Visitor::Audio.reset();
        AudioSystemSetting::Internal_Reset();
        engine::ContentPath::SetRoot(savedRoot_);
        FrameworkTest::TearDown();
    }
    void WriteCatalogue(const std::string& text) {
        // The temporary stream replaces the old text and is closed at the end of the statement, so
        // a load right afterwards sees the whole file. Settings already cached do not change.
        std::ofstream(folder_.Path() / "AudioSystemSetting.json") << text;
    }
    AudioSystem& StartAudio() {
        // A second call builds the new system before the old one is released, and references to
        // the old one then end unless the test also holds its pointer.
        Visitor::Audio = std::make_shared<AudioSystem>();
        return *Visitor::Audio;
    }

    engine::testing::TempFolder folder_;
    std::filesystem::path savedRoot_;
    std::shared_ptr<FakeUserVolumes> user_;
};

}  // namespace VyrGame::testing
