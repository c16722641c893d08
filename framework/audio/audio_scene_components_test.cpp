/*
 * Exercises the components that steer an audio source placed in a scene: the volume adaptions,
 * which scale it by a user setting, and LoopAudioControl, which loads a catalogue clip into it and
 * plays it. The tests read the result from the source itself. Those using LoopAudioControl call
 * StartAudio first, while the adaption tests need only the fixture's user settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/callback_list.h"
#include "framework/audio/audio_test_fixture.h"
#include "framework/audio/loop_audio_control.h"
#include "framework/audio/volume_adaption.h"

namespace VyrGame {
namespace {

using testing::AudioTest;

TEST_F(AudioTest, SoundVolumeAdaptionIsMutedUntilItsFirstFrameThenFollowsTheSetting) {
    user_->sound = 1.0f;
    engine::SceneObject* o = engine::SceneObject::Create("fan");
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* adaption = o->AddComponent<SoundVolumeAdaption>();
    adaption->ratio = 0.5f;
    // No frame has run yet, so the source must be silent. The first step lifts the mute and
    // applies 1.0 * 0.5 = 0.5.
    EXPECT_TRUE(source->mute());
    Step(1);
    EXPECT_FALSE(source->mute());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    user_->SetSound(0.4f);
    // 0.4 * 0.5 = 0.2, with no Step in between: the change arrives during SetSound itself.
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
    user_->SetMusic(0.9f);  // the other setting does not reach it
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(AudioTest, VolumeAdaptionAppliesAChangeMadeWhileDisabledAtItsNextEnable) {
    engine::SceneObject* o = engine::SceneObject::Create("radio");
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* adaption = o->AddComponent<MusicVolumeAdaption>();
    adaption->ratio = 0.5f;
    Step(1);
    // While disabled the component ignores the change and the source stays at 0.5. Enabling reads
    // the setting again at once, giving 0.8 * 0.5 = 0.4 without waiting for a frame.
    adaption->SetEnabled(false);
    user_->SetMusic(0.8f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    adaption->SetEnabled(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
}

TEST_F(AudioTest, LoopAudioControlWithEnablePauseWaitsForUnPause) {
    StartAudio();
    engine::SceneObject* o = engine::SceneObject::Create("ambience");
    // The object stays inactive during set-up, so that the enable caused by SetActive(true)
    // already finds the source, the id and the pause flag in place.
    o->SetActive(false);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* control = o->AddComponent<LoopAudioControl>();
    control->audioSource = source;
    control->audioId = "long";
    control->isEnablePause = true;
    o->SetActive(true);
    // The clip is loaded on enable even though playback waits for UnPauseAudio.
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->path(), "Audios/Sfx/long");
    EXPECT_FALSE(source->isPlaying());
    control->UnPauseAudio();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);  // the row's factors are not applied here
}

TEST_F(AudioTest, LoopAudioControlOneShotOfAnUnknownIdChangesNothing) {
    StartAudio();
    engine::SceneObject* o = engine::SceneObject::Create("door");
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* control = o->AddComponent<LoopAudioControl>();
    control->audioSource = source;
    control->audioId = "click";
    control->PlayAudio();
    // Kept for comparison: the failed one-shot below must leave the source's clip as it was.
    auto clip = source->clip();
    control->audioId = "nope";
    control->PlayAudioOneShot();
    EXPECT_EQ(source->clip(), clip);
    EXPECT_EQ(source->oneShotCount(), 0);
    // The same call with a known id does add a one-shot, so the zero above is due to the id and
    // not to the set-up.
    control->audioId = "click";
    control->PlayAudioOneShot();
    EXPECT_EQ(source->oneShotCount(), 1);
}

// Scene data binds both forms of PlayAudio by name.
TEST_F(AudioTest, LoopAudioControlPlaysFromCallbacksWithAndWithoutTheLoopArgument) {
    StartAudio();
    engine::SceneObject* o = engine::SceneObject::Create("stream");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* control = o->AddComponent<LoopAudioControl>();
    control->audioSource = source;
    control->audioId = "long";
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        engine::CallbackList<> onTap;
        // This call is aimed at the scene object and the plain one further down at the component
        // itself, so PlayAudio has to be found by name from either target.
        onTap.AddPersistentCall({engine::Ref<engine::Object>(o), "", "PlayAudio", engine::MethodArg{loop}});
        engine::LogCapture log;
        onTap.Invoke();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->loop(), loop);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        // Stopped so that isPlaying in the next pass, or in the plain call after the loop, can
        // only come from a new start.
        control->StopAudio();
    }
    // The last pass left the flag false. Setting it to true by hand shows whether the plain form
    // leaves it alone.
    source->SetLoop(true);
    engine::CallbackList<> plain;
    plain.AddPersistentCall({engine::Ref<engine::Object>(control), "", "PlayAudio", {}});
    plain.Invoke();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop()) << "the plain form keeps the source's own flag";
}

TEST_F(AudioTest, LoopAudioControlRandomStartStaysInsideTheClip) {
    StartAudio();
    engine::SceneObject* o = engine::SceneObject::Create("river");
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* control = o->AddComponent<LoopAudioControl>();
    control->audioSource = source;
    control->audioId = "long";
    control->PlayAudio(true);
    EXPECT_TRUE(source->loop());
    // The start is drawn at random, so one try could land inside by luck; twenty are checked.
    for (int i = 0; i < 20; ++i) {
        control->PlayFromRandomTime();
        EXPECT_GE(source->time(), 0.0f);
        EXPECT_LE(source->time(), 1.0f);
    }
}

}  // namespace
}  // namespace VyrGame
