/*
 * These tests check clip loading and the playback rules of AudioSource without listening to any
 * sound. Time moves only through World::Step, whose frames last 1/60 s here, so expected positions
 * are plain multiples of that. Most source tests give the fixture's source a synthetic clip of
 * known length, act on it, step the world and read isPlaying() and time(). The clip tests use
 * generated WAV bytes or a temporary content folder instead.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/testing/wav_writer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The world comes first because the source looks up World::Current() in OnCreate to join
        // the clock; without one it would not advance.
        world_ = std::make_unique<World>();
        object_ = SceneObject::Create("speaker");
        source_ = object_->AddComponent<AudioSource>();
        // The default is true, so it is turned off to make sure that playback in a test comes from
        // an explicit call.
        source_->SetPlayOnAwake(false);
    }
    std::unique_ptr<World> world_;
    SceneObject* object_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST(AudioClipTest, WavHeaderGivesLengthAndUnloadKeepsIt) {
    const auto bytes = testing::MakeWav(0.5, 8000);
    auto clip = AudioClip::FromWav("Audios/Tone.wav", bytes);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    // 0.5 s at 8000 frames per second gives 4000 samples.
    EXPECT_EQ(clip->samples(), 4000);
    clip->UnloadData();
    EXPECT_FALSE(clip->loaded());
    // The length must survive unloading, since AudioSource::Advance compares positions with it
    // while the clip plays.
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClipTest, BrokenFilesAreRefusedWithTheirName) {
    LogCapture log;
    // A RIFF container with another form type, so checking the first tag alone would not be enough
    // to refuse it.
    const std::vector<std::uint8_t> notWav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_FALSE(AudioClip::FromWav("Audios/Bad.wav", notWav));
    auto truncated = testing::MakeWav(0.1);
    // The fmt chunk's body spans bytes 20 to 35, after 12 bytes of RIFF header and 8 of chunk
    // header, so 30 bytes cut it short.
    truncated.resize(30);  // inside the fmt chunk
    EXPECT_FALSE(AudioClip::FromWav("Audios/Short.wav", truncated));
    EXPECT_EQ(log.Count("Audios/Bad.wav: not a PCM WAV file"), 1);
    EXPECT_EQ(log.Count("Audios/Short.wav: not a PCM WAV file"), 1);
}

TEST(AudioClipTest, LoadsThroughResourcesAndRefusesPathsLeavingTheRoot) {
    testing::TempFolder folder;
    // The content root is shared by the whole process, so it is remembered here and put back at
    // the end.
    const auto saved = ContentPath::Root();
    ASSERT_TRUE(testing::WriteWav(folder.Path() / "Audios" / "Beep.wav", 0.25));
    ContentPath::SetRoot(folder.Path());
    {
        LogCapture log;
        auto clip = Resources::Load<AudioClip>("Audios/Beep");
        ASSERT_TRUE(clip);
        EXPECT_DOUBLE_EQ(clip->length(), 0.25);
        EXPECT_FALSE(Resources::Load<AudioClip>("Audios/../../etc/passwd"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "resource path refused: Audios/../../etc/passwd"));
    }
    Resources::Clear();
    ContentPath::SetRoot(saved);
}

TEST_F(AudioSourceTest, PlayingUntilTheEndIsSeenInTheFirstFrameAfterIt) {
    // 0.05 s at 1/60 s per frame: the end falls inside the third frame.
    source_->SetClip(AudioClip::Create("blip", 0.05));
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());  // the same frame
    // Two frames reach 0.0333 s, still under 0.05.
    world_->Step(2);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 2.0 / 60.0, 1e-6);
    // The third step brings the position to 0.05, and reaching the length is enough to end the
    // voice.
    world_->Step(1);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchScalesTheClock) {
    source_->SetClip(AudioClip::Create("loop", 0.1));
    source_->SetLoop(true);
    source_->SetPitch(2.0f);
    source_->Play();
    world_->Step(6);  // 0.1 s of clock × 2 = two full loops
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.0, 1e-6);
    // One more frame adds 2/60 = 0.0333 s, which shows that the voice goes on from the wrapped
    // position.
    world_->Step(1);
    EXPECT_NEAR(source_->time(), 2.0 / 60.0, 1e-6);
}

TEST_F(AudioSourceTest, TimeScaleDoesNotTouchAudio) {
    // A scale of 0 freezes scaled time, yet three frames must still move the voice by 3/60 = 0.05
    // s, because the clock's hook reads the unscaled delta.
    world_->clock().SetTimeScale(0.0);
    source_->SetClip(AudioClip::Create("tone", 1.0));
    source_->Play();
    world_->Step(3);
    EXPECT_NEAR(source_->time(), 3.0 / 60.0, 1e-6);
}

// Each case runs its calls without stepping the world, so the answer depends on the source's state
// alone and not on elapsed time.
TEST_F(AudioSourceTest, IsPlayingRules) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> act;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"no clip", [](AudioSource& s) { s.Play(); }, false},
        {"paused",
         [](AudioSource& s) {
             s.SetClip(AudioClip::Create("a", 1));
             s.Play();
             s.Pause();
         },
         false},
        {"resumed",
         [](AudioSource& s) {
             s.SetClip(AudioClip::Create("a", 1));
             s.Play();
             s.Pause();
             s.UnPause();
         },
         true},
        {"clip assigned while playing",
         [](AudioSource& s) {
             s.SetClip(AudioClip::Create("a", 1));
             s.Play();
             s.SetClip(AudioClip::Create("b", 1));
         },
         false},
        {"disabled",
         [](AudioSource& s) {
             s.SetClip(AudioClip::Create("a", 1));
             s.Play();
             s.SetEnabled(false);
         },
         false},
        {"one-shot over nothing",
         [](AudioSource& s) { s.PlayOneShot(AudioClip::Create("shot", 1)); }, true},
    };
    for (const auto& c : cases) {
        // A new object per case keeps state from leaking between them; the case's text serves as
        // object name and as failure message.
        SceneObject* o = SceneObject::Create(c.what);
        auto* s = o->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        c.act(*s);
        EXPECT_EQ(s->isPlaying(), c.playing) << c.what;
    }
}

TEST_F(AudioSourceTest, DeactivationStopsAndActivationPlaysOnAwakeFromTheStart) {
    source_->SetClip(AudioClip::Create("amb", 1.0));
    source_->SetPlayOnAwake(true);
    source_->Play();
    // Six frames move the position to 0.1 s, so the 0 read after reactivation proves a restart and
    // not a resume.
    world_->Step(6);
    object_->SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
    object_->SetActive(true);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceWarnsAndPlaysNothing) {
    LogCapture log;
    source_->SetClip(AudioClip::Create("a", 1.0));
    object_->SetActive(false);
    source_->Play();
    // isPlaying() is false on an inactive source whatever its flags, so the object is activated
    // again to show that the refused Play left nothing behind. playOnAwake is off, so activation
    // starts nothing itself.
    object_->SetActive(true);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioSource.Play on an inactive source: speaker"));
}

TEST_F(AudioSourceTest, OneShotSoundsOverTheClipWithoutChangingIt) {
    auto music = AudioClip::Create("music", 0.02);
    source_->SetClip(music);
    source_->Play();
    source_->PlayOneShot(AudioClip::Create("shot", 0.1), 0.5f);
    EXPECT_EQ(source_->clip(), music);
    // Two frames give 0.0333 s, past the clip's 0.02 but short of the one-shot's 0.1.
    world_->Step(2);  // the clip ended, the one-shot still sounds
    EXPECT_TRUE(source_->isPlaying());
    // Seven frames in all make 0.1167 s, past the one-shot's end, so its entry must be gone too.
    world_->Step(5);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->oneShotCount(), 0);
}

}  // namespace
}  // namespace engine
