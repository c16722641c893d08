/*
 * Checks the audio system as a whole, with real tracks and generated clips, by stepping frames and
 * reading volumes, pool counts and log lines. A test first adjusts volumes or the catalogue where
 * it needs to, then calls StartAudio and moves time on with Step. Expected volumes are the row's
 * volume times the user's volume, scaled by a running fade. Fade lengths are counted in frames of
 * 1/60 s, so 0.5 s is 30 steps.
 */
#include "framework/audio/audio_system.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log_capture.h"
#include "engine/time/time.h"
#include "framework/audio/audio_test_fixture.h"
#include "framework/core/event_name.h"
#include "framework/core/game_center.h"

namespace VyrGame {
namespace {

using testing::AudioTest;

TEST_F(AudioTest, HousekeepingRunsInEveryFrameWhoseCountIsAMultipleOf300) {
    AudioSystem& audio = StartAudio();
    std::vector<int> frames;
    int seen = 0;
    while (engine::Time::frameCount() < 900) {
        // One frame at a time, so that the frame noted is the very one in which the count changed.
        Step(1);
        if (audio.HousekeepingCount() != seen) {
            seen = audio.HousekeepingCount();
            frames.push_back(engine::Time::frameCount());
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{300, 600, 900}));
}

TEST_F(AudioTest, HousekeepingTrimsBothManagersOnItsFrame) {
    AudioSystem& audio = StartAudio();
    std::vector<SoundTrackRef> tracks;
    // 18 and 6 are two above the limits of 16 and 4, so the trim has to destroy two tracks in each
    // pool.
    for (int i = 0; i < 18; ++i) tracks.push_back(audio.Sound().CreateTrack());
    for (int i = 0; i < 6; ++i) tracks.push_back(audio.Music().CreateTrack());
    // Nothing plays on them, so the housekeeping's release pass takes them
    // back and trims the idle ones to 16 and 4.
    while (engine::Time::frameCount() < 299) Step(1);
    // In frame 299 all tracks are still out although none plays, which shows that the release
    // comes from the housekeeping in frame 300 and not from creating tracks.
    EXPECT_EQ(audio.Sound().AudioPool().ActiveCount(), 18);
    Step(1);
    EXPECT_EQ(audio.Sound().AudioPool().DeactiveCount(), 16);
    EXPECT_EQ(audio.Music().AudioPool().DeactiveCount(), 4);
}

TEST_F(AudioTest, NonPositiveHousekeepingPeriodTurnsItOffWithOneErrorLine) {
    // The file has to be replaced before StartAudio, because settings once loaded stay cached.
    WriteCatalogue(R"({"type": "VyrGame.AudioSystemSetting", "fields": {"gcFrameRate": 0}})");
    engine::LogCapture log;
    AudioSystem& audio = StartAudio();
    // 601 frames in a row hold at least two multiples of 300, so a housekeeping run or an error
    // repeated by frame would show in the counts.
    Step(601);
    EXPECT_EQ(audio.HousekeepingCount(), 0);
    EXPECT_EQ(log.Count("AudioSystemSetting.gcFrameRate必须大于0: 0"), 1);
}

TEST_F(AudioTest, ManagersFollowTheUserVolumesFromStartUp) {
    // The field is set without its event, so the 0.3 below (0.6 * 0.5) can only come from a volume
    // read at start-up.
    user_->music = 0.5f;
    AudioSystem& audio = StartAudio();
    SoundTrackRef music = audio.Music().PlayBgm("menu");
    SoundTrackRef sound = audio.Sound().Play("click", false, "");
    EXPECT_FLOAT_EQ(music->AudioSource()->volume(), 0.3f);
    // "click" has two rows, with volumes 0.8 and 0.1; 0.8 shows that the first one counts. After
    // SetSound(0.25f) the same track gives 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(sound->AudioSource()->volume(), 0.8f);
    user_->SetMusic(0.0f);
    EXPECT_FLOAT_EQ(music->AudioSource()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound->AudioSource()->volume(), 0.8f);
    user_->SetSound(0.25f);
    EXPECT_FLOAT_EQ(sound->AudioSource()->volume(), 0.2f);
}

TEST_F(AudioTest, MusicByIdIsSeenStartingLikeSounds) {
    AudioSystem& audio = StartAudio();
    std::vector<std::string> seen;
    SoundManager::playObserver = [&](std::string_view id) { seen.emplace_back(id); };
    audio.Music().FadeChangeBgm("level", 1.2f, true);
    audio.Music().FadeChangeBgm("nope", 1.2f, true);
    // The observer is static and holds a reference to the local list, so it must be cleared before
    // this test ends or a later test would call into a dead variable.
    SoundManager::playObserver = nullptr;
    EXPECT_EQ(seen, std::vector<std::string>{"level"});
}

TEST_F(AudioTest, CrossFadePlaysTwoTracksForItsDuration) {
    user_->music = 0.5f;
    AudioSystem& audio = StartAudio();
    MusicManager& music = audio.Music();
    SoundTrackRef menu = music.PlayBgm("menu");
    music.FadeChangeBgm("level", 1.2f, true);
    SoundTrackRef level = music.DefaultBgmTrack();
    // The cross-fade took the default name away from the menu track, so asking for the default
    // track now gives the new one.
    ASSERT_FALSE(level == menu);
    EXPECT_EQ(level->AudioSource()->clip()->path(), "Audios/Music/level");
    EXPECT_FLOAT_EQ(level->AudioSource()->volume(), 0.0f);
    float lastOld = menu->AudioSource()->volume();
    float lastNew = 0.0f;
    // Frames 1 to 71 lie strictly inside the fade: menu falls from 0.6 * 0.5 = 0.3 and level rises
    // towards 1.0 * 0.5 = 0.5, each changing in every frame. The 72nd step after the loop ends
    // both fades.
    for (int frame = 1; frame < 72; ++frame) {  // 1.2 s is 72 frames
        Step(1);
        ASSERT_TRUE(menu.IsPlaying()) << frame;
        ASSERT_TRUE(level.IsPlaying()) << frame;
        EXPECT_LT(menu->AudioSource()->volume(), lastOld) << frame;
        EXPECT_GT(level->AudioSource()->volume(), lastNew) << frame;
        lastOld = menu->AudioSource()->volume();
        lastNew = level->AudioSource()->volume();
    }
    Step(1);
    EXPECT_TRUE(music.AudioPool().ContainsInactive(menu.Track()));  // faded out and given back
    EXPECT_FLOAT_EQ(level->AudioSource()->volume(), 0.5f);
    EXPECT_EQ(music.AudioPool().ActiveCount(), 1);
    EXPECT_EQ(music.DefaultBgmTrack(), level);
}

TEST_F(AudioTest, CrossFadeOnAStoppedDefaultTrackReusesIt) {
    AudioSystem& audio = StartAudio();
    MusicManager& music = audio.Music();
    // Asking for the default track creates it without playing anything, so the cross-fade finds
    // nothing to fade out and keeps using this track.
    SoundTrackRef track = music.DefaultBgmTrack();
    music.FadeChangeBgm("menu", 0.5f, true);
    EXPECT_EQ(music.DefaultBgmTrack(), track);
    EXPECT_EQ(music.AudioPool().ActiveCount(), 1);
    EXPECT_FLOAT_EQ(track->AudioSource()->volume(), 0.0f);
    Step(30);
    EXPECT_FLOAT_EQ(track->AudioSource()->volume(), 0.6f);
}

TEST_F(AudioTest, CrossFadeByAnEmptyOrUnknownIdKeepsTheCurrentMusic) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef menu = audio.Music().PlayBgm("menu");
    engine::LogCapture log;
    audio.Music().FadeChangeBgm("", 1.0f, true);
    audio.Music().FadeChangeBgm("nope", 1.0f, true);
    // 90 frames are 1.5 s, longer than the 1 s fades asked for, so a fade started by mistake would
    // have ended and changed the volume or the track.
    Step(90);
    EXPECT_TRUE(menu.IsPlaying());
    EXPECT_FLOAT_EQ(menu->AudioSource()->volume(), 0.6f);
    EXPECT_EQ(audio.Music().DefaultBgmTrack(), menu);
    EXPECT_EQ(log.Count("播放音频id不能为空"), 1);
    EXPECT_EQ(log.Count("播放音频项未配置:nope"), 1);
}

TEST_F(AudioTest, FadingTheMusicToZeroSilencesWithoutStopping) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef menu = audio.Music().PlayBgm("menu");
    audio.Music().FadeBgmVolumeTo(0.5f, 0.0f);
    Step(31);
    EXPECT_FLOAT_EQ(menu->AudioSource()->volume(), 0.0f);
    // AutoGC gives back tracks that have stopped. The reference staying current shows that a
    // volume of 0 does not count as stopped.
    audio.Music().AutoGC();
    EXPECT_TRUE(menu.IsCurrent());
    user_->SetMusic(0.5f);
    // 0.6 * 0.5 = 0.3: a new user volume is applied to the volume the clip was played at, so the
    // music is heard again after the fade to 0.
    EXPECT_FLOAT_EQ(menu->AudioSource()->volume(), 0.3f);
}

TEST_F(AudioTest, LowMemoryDestroysOnlyIdleTracks) {
    Visitor::GameCenter = std::make_shared<GameCenter>();
    AudioSystem& audio = StartAudio();
    SoundTrackRef playing = audio.Sound().Play("long", true, "");
    SoundTrackRef paused = audio.Sound().Play("long", true, "");
    paused.Pause();
    // The idle tracks are made after both Play calls, since a later Play on the sound manager
    // could take the idle one out of the pool again.
    SoundTrackRef idle = audio.Sound().CreateTrack();
    audio.Sound().ReleaseTrack(idle);
    SoundTrackRef idleMusic = audio.Music().CreateTrack();
    audio.Music().ReleaseTrack(idleMusic);
    Visitor::GameCenter->DispatchEvent(EventName::LOW_MEMORY);
    EXPECT_TRUE(idle.Track()->IsDestroy());
    EXPECT_TRUE(idleMusic.Track()->IsDestroy());
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_TRUE(paused.IsCurrent());
    EXPECT_EQ(audio.Sound().AudioPool().DeactiveCount(), 0);
}

TEST_F(AudioTest, TracksLiveUnderTheKeptAudioSystemObject) {
    AudioSystem& audio = StartAudio();
    ASSERT_NE(audio.Root(), nullptr);
    EXPECT_EQ(audio.Root()->name(), "_AudioSystem_");
    EXPECT_TRUE(audio.Root()->keptAcrossLoads());
    SoundTrackRef m = audio.Music().PlayBgm("menu");
    EXPECT_EQ(m->AudioSource()->transform().parent()->sceneObject().name(), "Music");
}

}  // namespace
}  // namespace VyrGame
