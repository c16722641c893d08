/*
 * Checks the catalogue index against the settings and clips that the audio fixture lays out in its
 * folder. Most tests initialise a getter of their own and look keys up through it, with a log
 * capture to tell silent misses from reported errors. The missing-settings test starts the whole
 * audio system instead, to see which defaults reach it.
 */
#include "framework/audio/audio_raw_getter.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/log/log_capture.h"
#include "engine/math/random.h"
#include "framework/audio/audio_extra.h"
#include "framework/audio/audio_test_fixture.h"

namespace VyrGame {
namespace {

using testing::AudioTest;

TEST_F(AudioTest, CatalogueKeepsTheFirstOfRepeatedKeysAndLogsEachRepeat) {
    // Opened before Init, because repeats are reported while the index is built. The tests that
    // expect other log output, or none, open their capture after Init for the same reason.
    engine::LogCapture log;
    AudioRawGetter getter;
    getter.Init();
    const AudioParam* click = getter.GetAudioParam("click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volumeFactor, 0.8f);
    EXPECT_EQ(click->audioPath, "Sfx/click");
    EXPECT_EQ(log.Count("Audio键值重复：click"), 1);
    // Upper case sorts first in byte order ('B' is 0x42, 'a' is 0x61), so the key of "a" and "B"
    // is "B_a" and not "a_B".
    EXPECT_EQ(log.Count("AudioMaterial键值重复：B_a"), 1);
    EXPECT_EQ(getter.GetAudioIdByMaterials({"metal", "wood"}), "hit");
    EXPECT_EQ(getter.GetAudioIdByMaterials({"a", "B"}), "case");
}

TEST_F(AudioTest, UnknownKeysGiveNothingWithoutALogLine) {
    AudioRawGetter getter;
    getter.Init();
    engine::LogCapture log;
    EXPECT_EQ(getter.GetAudioParam("Click"), nullptr);  // case-sensitive
    EXPECT_EQ(getter.GetClipByAudioId("nope"), nullptr);
    EXPECT_EQ(getter.GetAudioIdByMaterials({"glass"}), "");
    EXPECT_EQ(getter.GetClipByAudioId("silent"), nullptr);  // a row whose file is missing
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioTest, RowPathLeavingTheContentRootIsRefused) {
    // "Audios/.." leads back to the content root and the second ".." to its parent, where this
    // file really exists. The null result therefore comes from the refusal and not from a missing
    // file.
    std::ofstream(folder_.Path().parent_path() / "outside.wav") << "RIFF";
    AudioRawGetter getter;
    getter.Init();
    engine::LogCapture log;
    EXPECT_EQ(getter.GetClipByAudioId("escape"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "resource path refused: Audios/../../outside"));
    std::filesystem::remove(folder_.Path().parent_path() / "outside.wav");
}

TEST_F(AudioTest, RandomAlternativesArePickedEvenly) {
    AudioRawGetter getter;
    getter.Init();
    // The fixed seed makes the run repeatable. An even draw gives each of the three paths about
    // 100 of the 300 picks, so the limit of 70 leaves room for chance but catches a neglected
    // path.
    engine::Random::InitState(7);
    std::map<std::string, int> picks;
    for (int i = 0; i < 300; ++i) ++picks[getter.GetClipByAudioId("step")->path()];
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [path, n] : picks) EXPECT_GT(n, 70) << path;
    EXPECT_EQ(getter.GetClipByAudioId("click")->path(), "Audios/Sfx/click");
}

TEST_F(AudioTest, MissingSettingsLogOnEveryReadAndLeaveAnEmptyCatalogue) {
    std::filesystem::remove(folder_.Path() / "AudioSystemSetting.json");
    engine::LogCapture log;
    EXPECT_FALSE(AudioSystemSetting::Instance());
    EXPECT_FALSE(AudioSystemSetting::Instance());
    // Two reads give two lines, so a failed load is not remembered.
    EXPECT_EQ(log.Count("项目未设置AudioSystemSetting"), 2);
    // The system still starts, on the default numbers of a settings object made in place.
    AudioSystem& audio = StartAudio();
    EXPECT_EQ(audio.gcFrameRate, 300);
    EXPECT_EQ(audio.Sound().PoolCount(), 16);
    EXPECT_EQ(audio.Music().PoolCount(), 4);
    EXPECT_EQ(audio.RawGetter().GetAudioParam("click"), nullptr);
}

TEST(AudioExtraTest, CombineIdSortsOrdinallyAndJoins) {
    const std::vector<std::string> woodMetal = {"wood", "metal"};
    EXPECT_EQ(AudioExtra::CombineId(woodMetal), "metal_wood");
    EXPECT_EQ(woodMetal[0], "wood");  // the caller's list is not reordered
    EXPECT_EQ(AudioExtra::CombineId({"a", "B"}), "B_a");
    EXPECT_EQ(AudioExtra::CombineId(std::vector<std::string>{}), "");
    EXPECT_EQ(AudioExtra::CombineId(nullptr), "");
}

TEST(AudioSystemSettingTest, HelpTextNamesTheFolder) {
    EXPECT_EQ(AudioSystemSetting::HelpText(), "帮助：请将音频文件放在\"content/Audios\"目录下");
}

}  // namespace
}  // namespace VyrGame
