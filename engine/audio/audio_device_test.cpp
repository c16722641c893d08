/*
 * Tests how a device is chosen and what audio sources ask of it. The devices are installed in the
 * process-wide slot, which the fixture resets after each test. One test counts calls on a null
 * device, and another drives SDL2_mixer when it opens.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/testing/wav_writer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/testing/scoped_env.h"

namespace engine {
namespace {

class AudioDeviceTest : public ::testing::Test {
  protected:
    // Runs after the test body's locals are gone, so each World is destroyed while the test's
    // device is still installed.
    void TearDown() override { AudioDevice::Use(nullptr); }
};

TEST_F(AudioDeviceTest, HeadlessRunsUseTheNullDevice) {
    AudioDevice::SelectForRun(true);
    EXPECT_EQ(AudioDevice::Current().name(), "null");
}

TEST_F(AudioDeviceTest, SourcesTellTheDeviceWhatTheClockPlays) {
    auto device = std::make_unique<NullAudioDevice>();
    // The slot takes ownership below; this plain pointer stays valid for reading the counters
    // until another device is installed.
    NullAudioDevice* null = device.get();
    AudioDevice::Use(std::move(device));
    World world;
    auto* source = SceneObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("a", 0.02));
    source->Play();
    source->PlayOneShot(AudioClip::Create("b", 0.02));
    // One start comes from the main voice and one from the one-shot voice.
    EXPECT_EQ(null->starts, 2);
    world.Step(3);  // both voices end
    EXPECT_EQ(null->stops, 2);
}

// Windowed runs open SDL2_mixer; SDL's dummy driver stands in for a sound
// card. Whether SDL opens or not, the run goes on with a device.
TEST_F(AudioDeviceTest, WindowedRunsOpenRealSoundOrFallBackWithAWarning) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    AudioDevice::SelectForRun(false);
    const std::string name = AudioDevice::Current().name();
    RecordProperty("device", name);
    // The device name shows which way the selection went. A fallback must have logged its warning,
    // and there is then no mixer to exercise.
    if (name == "null") {
        EXPECT_TRUE(log.Contains("audio device unavailable, sound is off: "));
        return;
    }
    EXPECT_EQ(name, "sdl2_mixer");
    // Play, pause, change volume, seek and stop through the real mixer.
    const auto bytes = testing::MakeWav(0.2, 8000);
    // The path only names the clip in log lines; the bytes come from memory.
    auto clip = AudioClip::FromWav("Audios/Tone.wav", bytes);
    ASSERT_TRUE(clip);
    World world;
    auto* source = SceneObject::Create("s")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->Play();
    source->SetVolume(0.5f);
    source->Pause();
    source->UnPause();
    source->SetTime(0.1f);
    source->PlayOneShot(clip, 0.5f);
    world.Step(2);
    // The seek to 0.1 leaves part of the 0.2 s clip, so the source must still be playing until
    // Stop().
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
