/*
 * Exercises the sound and music managers through the track references they hand out. Each test
 * starts its own audio system, plays configured rows by id, clips made on the spot or bare tracks,
 * and then reads the engine source behind a track, the pool's counts or the posted events. Time
 * moves only as far as Step advances it, so clip lengths and fade durations are chosen against the
 * frame length. Pool reuse is checked by comparing Track() pointers, because two references to one
 * channel still differ when their generations do.
 */
#include "framework/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log_capture.h"
#include "engine/res/resources.h"
#include "framework/audio/audio_test_fixture.h"

namespace VyrGame {
namespace {

using testing::AudioTest;

// Counts the events a track posts.
struct TrackEvents {
    int start = 0, complete = 0, stop = 0;
    // The handlers capture `this`, so the object must stay in place while the track can still post
    // to it. The tests call this after the play has returned, so the START of that play is not
    // counted.
    void Listen(const SoundTrackRef& track) {
        track.AddListener(SoundTrack::START, EventHandle<SoundTrackRef>([this](const SoundTrackRef&) { ++start; }));
        track.AddListener(SoundTrack::COMPLETE,
                          EventHandle<SoundTrackRef>([this](const SoundTrackRef&) { ++complete; }));
        track.AddListener(SoundTrack::STOP, EventHandle<SoundTrackRef>([this](const SoundTrackRef&) { ++stop; }));
    }
};

TEST_F(AudioTest, PlayByEmptyOrUnknownIdLogsAndTakesNoTrack) {
    AudioSystem& audio = StartAudio();
    struct Case {
        const char* id;
        const char* line;
    };
    for (const Case& c : {Case{"", "播放音频id不能为空"}, Case{"nope", "播放音频项未配置:nope"}}) {
        engine::LogCapture log;
        EXPECT_FALSE(audio.Sound().Play(c.id, false, ""));
        EXPECT_FALSE(audio.Music().PlayBgm(std::string_view(c.id)));
        // One line comes from Sound().Play and one from PlayBgm. The level count below shows that
        // neither call logged a further error.
        EXPECT_EQ(log.Count(c.line), 2) << c.id;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    }
    EXPECT_EQ(audio.Sound().AudioPool().TotalCount(), 0);
    EXPECT_EQ(audio.Music().AudioPool().TotalCount(), 0);
}

TEST_F(AudioTest, PlayByIdUsesTheRowsClipVolumeAndPitch) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef track = audio.Sound().Play("click", false, "");
    ASSERT_TRUE(track.IsPlaying());
    engine::AudioSource* source = track->AudioSource();
    EXPECT_EQ(source->clip()->path(), "Audios/Sfx/click");
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_EQ(source->sceneObject().transform().parent()->sceneObject().name(), "Audio");
}

TEST_F(AudioTest, NamedTrackIsReusedWhilePlayingAndTakenAnewAfterStop) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef first = audio.Sound().Play("long", true, "amb");
    SoundTrackRef second = audio.Sound().Play("long", true, "amb");
    // Equality compares the track and its generation, so the second play must have joined the
    // running use instead of beginning a new one on the same channel.
    EXPECT_EQ(first, second);
    EXPECT_EQ(audio.Sound().AudioPool().ActiveCount(), 1);
    second.Stop();
    SoundTrackRef third = audio.Sound().Play("long", true, "amb");
    // This holds even if the pool returns the same channel, because a hand-out raises the
    // generation.
    EXPECT_FALSE(third == second);  // a new use under the name
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_TRUE(audio.Sound().AudioPool().ContainsKey("amb"));
}

TEST_F(AudioTest, VolumeFactorReachesPlayingAndLaterTracksAndUndoesFades) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef a = audio.Sound().Play("long", true, "");
    audio.Sound().SetVolumeFactor(0.5f);
    // The row volume of "long" is 0.5, so a factor of 0.5 gives 0.25 on the source that is already
    // playing. "click" has 0.8 and starts later at 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(a->AudioSource()->volume(), 0.25f);
    SoundTrackRef b = audio.Sound().Play("click", false, "");
    EXPECT_FLOAT_EQ(b->AudioSource()->volume(), 0.4f);
    a.FadeOut(0.1f);
    Step(10);
    EXPECT_FLOAT_EQ(a->AudioSource()->volume(), 0.0f);
    EXPECT_TRUE(a.IsPlaying());  // a fade-out keeps playing silently
    audio.Sound().SetVolumeFactor(1.0f);
    // The fade moved only the source's volume; the track still remembers 0.5, and the factor
    // change writes 1.0 × 0.5 back.
    EXPECT_FLOAT_EQ(a->AudioSource()->volume(), 0.5f);
}

TEST_F(AudioTest, CompletionWatchPostsOnceTheClipEndsAndPauseHoldsIt) {
    AudioSystem& audio = StartAudio();
    auto clip = engine::AudioClip::Create("jingle", 0.05);  // ends inside the third frame
    SoundTrackRef track = audio.Music().PlayBgm(clip, 1.0f, false);
    TrackEvents ev;
    ev.Listen(track);
    Step(2);
    // Two frames have played, so the clip is caught before its end. Ten paused frames must not
    // move it on, which leaves exactly one frame to play after UnPause.
    track.Pause();
    Step(10);
    EXPECT_EQ(ev.complete, 0);  // paused: neither ended nor watched
    track.UnPause();
    Step(1);  // the clip ends during this frame's clock step
    EXPECT_EQ(ev.complete, 1);
    Step(5);
    // The watch returns after its post, so further frames with a silent source add nothing.
    EXPECT_EQ(ev.complete, 1);
}

TEST_F(AudioTest, StopPostsStopToTheListenersThenDropsThemAndNeverCompletes) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef track = audio.Music().PlayBgm(engine::AudioClip::Create("jingle", 0.05), 1.0f, false);
    TrackEvents ev;
    ev.Listen(track);
    // The watch is cancelled before the source is stopped; otherwise the silent source would look
    // like a finished clip and COMPLETE would be counted too.
    track.Stop();
    Step(5);
    EXPECT_EQ(ev.stop, 1);
    EXPECT_EQ(ev.complete, 0);
    // Stop leaves the generation alone, so this play still goes through the reference. The START
    // count stays at 0 because Stop removed the listeners.
    track.Play(engine::AudioClip::Create("again", 1.0));
    EXPECT_EQ(ev.start, 0);
}

TEST_F(AudioTest, ReleasedWatchedTrackStillReportsItsCompletionUntilHandedOutAgain) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef track = audio.Music().PlayBgm(engine::AudioClip::Create("jingle", 1.0), 1.0f, false);
    TrackEvents ev;
    ev.Listen(track);
    audio.Music().ReleaseTrack(track);  // stops the source; the watch goes on
    // One frame cannot finish a clip of one second. COMPLETE arrives because the watch sees a
    // source that no longer plays, whatever made it stop.
    Step(1);
    EXPECT_EQ(ev.complete, 1);
    SoundTrackRef again = audio.Music().PlayBgm(engine::AudioClip::Create("jingle", 0.02), 1.0f, false);
    // The checks below mean something only if the same channel came back: then its old listeners
    // would hear the new clip end, had the hand-out not removed them.
    ASSERT_EQ(again.Track(), track.Track());
    Step(3);
    EXPECT_EQ(ev.complete, 1);  // the new use's completion is not the old listeners'
    EXPECT_EQ(ev.start, 0);
}

TEST_F(AudioTest, PausedTrackSurvivesTheReleasePass) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef paused = audio.Sound().Play("long", false, "");
    paused.Pause();
    audio.Sound().Play("click", false, "");  // runs the release pass
    // A paused source does not count as playing, so a pass that looked only at IsPlaying would
    // reclaim this track.
    audio.Sound().AutoGC();
    ASSERT_TRUE(paused.IsCurrent());
    paused.UnPause();
    EXPECT_TRUE(paused.IsPlaying());
    // The two are the paused "long" and the "click", which therefore got a channel of its own.
    EXPECT_EQ(audio.Sound().AudioPool().ActiveCount(), 2);
}

TEST_F(AudioTest, ReferenceToAnEarlierUseOfATrackDoesNothing) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef old = audio.Sound().Play("click", false, "");
    TrackEvents oldEvents;
    oldEvents.Listen(old);
    Step(4);  // the click has ended
    EXPECT_FALSE(old.IsPlaying());
    SoundTrackRef fresh = audio.Sound().Play("long", true, "");
    ASSERT_EQ(fresh.Track(), old.Track());  // the same channel, reused
    EXPECT_FALSE(old.IsCurrent());
    old.Stop();
    old.FadeOut(0.1f);
    audio.Sound().ReleaseTrack(old);
    Step(10);
    EXPECT_TRUE(fresh.IsPlaying());
    // This is the row volume of "long". Had the stale FadeOut gone through, ten frames would have
    // been enough to bring it to 0.
    EXPECT_FLOAT_EQ(fresh->AudioSource()->volume(), 0.5f);
    EXPECT_EQ(oldEvents.start, 0);  // the old use's listeners were dropped
    EXPECT_EQ(oldEvents.stop, 0);
}

TEST_F(AudioTest, HousekeepingTrimsTheLongestIdleTracksAboveThePoolCount) {
    AudioSystem& audio = StartAudio();
    SoundManager& sound = audio.Sound();
    std::vector<SoundTrackRef> tracks;
    for (int i = 0; i < 20; ++i) tracks.push_back(sound.CreateTrack());
    // Releasing in creation order makes tracks[0] the longest idle and tracks[19] the most recent.
    for (auto& t : tracks) sound.ReleaseTrack(t);
    // Copies of the shared pointers keep the track objects alive after the pool drops them, so
    // IsDestroy can still be asked.
    const auto oldest = tracks[0].Track();
    const auto kept = tracks[4].Track();
    EXPECT_TRUE(sound.AutoGC());
    // Of 20 idle tracks 16 stay, so tracks[0] to tracks[3] go and tracks[4] is the first one kept.
    EXPECT_EQ(sound.AudioPool().DeactiveCount(), 16);
    EXPECT_TRUE(oldest->IsDestroy());
    EXPECT_FALSE(kept->IsDestroy());
    EXPECT_FALSE(sound.AutoGC());  // 16 left: nothing to trim
}

TEST_F(AudioTest, ReleasingATrackKeepsAClipAnotherTrackStillHolds) {
    AudioSystem& audio = StartAudio();
    SoundTrackRef a = audio.Sound().Play("long", true, "");
    SoundTrackRef b = audio.Sound().Play("long", true, "");
    auto clip = a->AudioSource()->clip();
    ASSERT_EQ(clip, b->AudioSource()->clip());
    audio.Sound().ReleaseTrack(a);
    EXPECT_TRUE(clip->loaded());
    audio.Sound().ReleaseTrack(b);
    // The last track's release unloads the clip even though the local `clip` still refers to it;
    // only tracks count as holders here.
    EXPECT_FALSE(clip->loaded());
    // The next play loads the file again rather than the emptied clip.
    SoundTrackRef c = audio.Sound().Play("long", true, "");
    EXPECT_TRUE(c->AudioSource()->clip()->loaded());
}

}  // namespace
}  // namespace VyrGame
