/*
 * Runs the level audio components against a small audio catalogue and checks what can be observed:
 * whether a track plays, which music id the player data holds and how loud the default music track
 * is. Each test creates a component on an inactive object, fills in its fields, activates it and
 * steps frames past the delay or fade concerned. Events are posted through the shared event
 * centre, as the game would post them, so the tests also cover the listeners' registration and
 * removal.
 */
#include "gameplay/scene/level_audio.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/audio/audio_test_fixture.h"
#include "framework/audio/music_manager.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/event_center.h"
#include "game/player/player_data.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class LevelAudioTest : public VyrGame::testing::AudioTest {
  protected:
    // The catalogue is written before StartAudio(), so that the ids played by the tests are known
    // to the audio system. Player data is reset here and again in TearDown(), because MainBGM
    // would otherwise carry the music id of one test into the next.
    void SetUp() override {
        AudioTest::SetUp();
        // The catalogue's two music ids stand for the level music.
        WriteCatalogue(R"({"type": "VyrGame.AudioSystemSetting", "fields": {"maxSoundPool": 8, "maxMusicPool": 4,
            "audioParams": [{"audioId": "long", "audioPath": "Sfx/long"},
                            {"audioId": "BGM_03_Vibe_Progressive", "audioPath": "Music/menu"},
                            {"audioId": "BGM_09_Vibe_Loose", "audioPath": "Music/level"}]}})");
        StartAudio();
        PlayerData::Internal_Reset();
    }
    void TearDown() override {
        PlayerData::Internal_Reset();
        AudioTest::TearDown();
    }
    template <class T>
    T* Make() {
        // The object is inactive before the component is added, so the caller can set the fields
        // first; the caller must then activate it, or nothing starts.
        engine::SceneObject* o = engine::SceneObject::Create("Audio");
        o->SetActive(false);
        T* t = o->template AddComponent<T>();
        return t;
    }
    // Counts 60 steps to the second and adds 0.5 to round to the nearest step: 0.3 s gives 18.5,
    // cut to 18 steps, and 0.2 s gives 12.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(LevelAudioTest, TheAmbienceLoopStopsAtItsPuzzlesUnlockAndARepeatedUnlockStartsOnlyOneLoop) {
    auto* ambience = Make<LoopAudioListener>();
    ambience->audioID = "long";
    ambience->requireMiniGame = "L_2_Game";
    ambience->playOnStart = true;
    ambience->sceneObject().SetActive(true);
    StepSeconds(0.3);
    ASSERT_TRUE(ambience->track().IsPlaying()) << "0.2 s after the first frame";
    Visitor::EventCenter().PostEvent("OnMiniGameUnlock", std::string("L_3_Game"));
    EXPECT_TRUE(ambience->track().IsPlaying()) << "another id";
    Visitor::EventCenter().PostEvent("OnMiniGameUnlock", std::string("L_2_Game"));
    EXPECT_FALSE(ambience->track().IsPlaying());

    auto* reward = Make<LoopAudioListener>();
    reward->audioID = "long";
    reward->requireMiniGame = "L_2_Game";
    // `playOnStart` stays false here, so only the unlock can start this loop.
    reward->isToPlay = true;
    reward->sceneObject().SetActive(true);
    Step();
    Visitor::EventCenter().PostEvent("OnMiniGameUnlock", std::string("L_2_Game"));
    // Copied, since track() returns a reference to the component's own member, while this handle
    // is still needed after the component is destroyed.
    const VyrGame::SoundTrackRef first = reward->track();
    Visitor::EventCenter().PostEvent("OnMiniGameUnlock", std::string("L_2_Game"));
    EXPECT_TRUE(reward->track() == first) << "the playing loop is kept; no second loop";
    engine::Destroy(&reward->sceneObject());
    Step();
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(LevelAudioTest, LevelMusicOfTheSameTypeKeepsPlayingAndAnotherTypeCrossFades) {
    auto* out = Make<LevelBgmObject>();
    out->bgmType = LevelBgmObject::EBgmType::Out01;
    out->sceneObject().SetActive(true);
    StepSeconds(0.3);
    EXPECT_EQ(PlayerData::Instance().MainBGM, "BGM_03_Vibe_Progressive");
    const VyrGame::SoundTrackRef playing = Visitor::Audio->Music().DefaultBgmTrack();
    EXPECT_TRUE(playing.IsPlaying());

    auto* same = Make<LevelBgmObject>();
    same->bgmType = LevelBgmObject::EBgmType::Out01;
    same->sceneObject().SetActive(true);
    StepSeconds(0.3);
    EXPECT_TRUE(Visitor::Audio->Music().DefaultBgmTrack() == playing) << "untouched";

    auto* in = Make<LevelBgmObject>();
    in->bgmType = LevelBgmObject::EBgmType::In01;
    in->sceneObject().SetActive(true);
    // 0.3 s passes the 0.2 s delay but not the 0.5 s cross-fade, so the check is on the recorded
    // id, not on volumes.
    StepSeconds(0.3);
    EXPECT_EQ(PlayerData::Instance().MainBGM, "BGM_09_Vibe_Loose");
    // 7 lies outside the enum's values 0 to 3, for which an empty id is expected.
    EXPECT_EQ(LevelBgmObject::MusicId(static_cast<LevelBgmObject::EBgmType>(7)), "");
}

TEST_F(LevelAudioTest, TheBgmListenerMutesOnEventAndRestoresWhenItGoes) {
    Visitor::Audio->Music().PlayBgm("BGM_09_Vibe_Loose");
    auto* listener = Make<TurnBGMListener>();
    listener->duration = 0.1f;
    listener->turnOnBGMOnLeave = true;
    listener->sceneObject().SetActive(true);
    Step();
    Visitor::EventCenter().PostEvent("TurnOffBGM");
    // Twice the 0.1 s fade, so the volume has reached exactly 0.
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Visitor::Audio->Music().DefaultBgmTrack().Get()->AudioSource()->volume(), 0.0f);
    engine::Destroy(&listener->sceneObject());
    StepSeconds(0.2);
    EXPECT_GT(Visitor::Audio->Music().DefaultBgmTrack().Get()->AudioSource()->volume(), 0.0f);
    // The restored level is kept as measured, since it depends on the user's music volume; the
    // last check compares against it.
    const float restored = Visitor::Audio->Music().DefaultBgmTrack().Get()->AudioSource()->volume();
    Visitor::EventCenter().PostEvent("TurnOffBGM");
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Visitor::Audio->Music().DefaultBgmTrack().Get()->AudioSource()->volume(), restored) << "gone: no reaction";
}

}  // namespace
}  // namespace Brinmor4
