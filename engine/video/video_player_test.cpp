/*
 * Drives a VideoPlayer by hand through Advance and checks its clock, the frame it shows and its
 * end signal. The fixture points the content root at a temporary folder holding one clip and four
 * small images. Make wires a player to a renderer on a new scene object, Shown reads back the
 * sprite's name, and the counter ends goes up with each onEnd call. The last test leaves the
 * player out and checks what VideoClip::Parse returns and logs for bad text.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace engine {
namespace {

std::string PngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit lengths keep the zero bytes; built from a plain literal, the string would stop
    // at the first one.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width and height go out high byte first, so 4 becomes the bytes 0, 0, 0, 4.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string(4, '\0');
    return s;
}

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The content root is reached through static calls and so outlives the fixture; TearDown
        // has to put it back for later tests.
        savedRoot_ = ContentPath::Root();
        ContentPath::SetRoot(folder.Path());
        // At 0.5 frames per second a frame lasts 2 seconds, so the four frames exactly fill the 8
        // seconds.
        Write("Videos/Clip.video.json", R"({"length": 8, "fps": 0.5, "frames": ["F0", "F1", "F2", "F3"]})");
        for (int i = 0; i < 4; ++i) Write("F" + std::to_string(i) + ".png", PngHeader(4, 4));
    }
    void TearDown() override {
        Resources::Clear();
        ContentPath::SetRoot(savedRoot_);
    }
    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path p = folder / file;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    VideoPlayer* Make(bool loop) {
        SceneObject* o = world.CreateObject("Video");
        auto* out = o->AddComponent<SpriteRenderer>();
        auto* player = o->AddComponent<VideoPlayer>();
        player->clip = {"Videos/Clip"};
        player->isLooping = loop;
        player->outputRender = out;
        player->onEnd.Add(Delegate<VideoPlayer*>([this](VideoPlayer*) { ++ends; }));
        return player;
    }
    std::string Shown(VideoPlayer* p) {
        // A missing sprite reads as an empty name, so a wrong result fails the comparison instead
        // of crashing.
        const auto& s = p->outputRender->sprite();
        return s ? s->name() : std::string();
    }

    testing::TempFolder folder;
    std::filesystem::path savedRoot_;
    World world;
    int ends = 0;
};

TEST_F(VideoPlayerTest, TheClockRunsToTheEndShowingEachFrameInTurnAndStops) {
    VideoPlayer* player = Make(false);
    EXPECT_DOUBLE_EQ(player->length(), 8.0);
    player->Advance(1.0);
    EXPECT_DOUBLE_EQ(player->time(), 0.0) << "nothing moves before Play";
    player->Play();
    EXPECT_EQ(Shown(player), "F0");
    // 2.5 s lies in F1's span of 2 to 4; the next step reaches 7.5 s, in F3's span of 6 to 8.
    player->Advance(2.5);
    EXPECT_EQ(Shown(player), "F1");
    player->Advance(5.0);
    EXPECT_EQ(Shown(player), "F3");
    EXPECT_EQ(ends, 0);
    // 7.5 + 1.0 would pass the end, so the clock is held at 8.0 and onEnd fires once.
    player->Advance(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 8.0);
}

TEST_F(VideoPlayerTest, ALoopingClipWrapsAndTellsEveryEnd) {
    VideoPlayer* player = Make(true);
    player->Play();
    // 9.0 passes the end once and wraps to 1.0; 8.0 more passes it again and lands on 1.0 again.
    player->Advance(9.0);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 1.0);
    player->Advance(8.0);
    EXPECT_EQ(ends, 2);
    player->ReleaseTargetTexture();
    player->Advance(1.0);
    EXPECT_DOUBLE_EQ(player->time(), 2.0) << "usable after its texture is released";
}

TEST_F(VideoPlayerTest, SeeksAreClampedAndASeekBeforePlayIsKept) {
    VideoPlayer* player = Make(false);
    for (const auto& [to, at] : {std::pair{4.0, 4.0}, std::pair{-3.0, 0.0}, std::pair{20.0, 8.0}}) {
        player->SetTime(to);
        EXPECT_DOUBLE_EQ(player->time(), at) << to;
    }
    // 4.0 s at 2 seconds a frame is the start of F2, shown even though Play has not been called.
    player->SetTime(4.0);
    EXPECT_EQ(Shown(player), "F2");
    player->Play();
    EXPECT_DOUBLE_EQ(player->time(), 4.0);
    player->Stop();
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, AClipFileThatDoesNotReadIsReportedAndGivesNoClip) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "Bad.video.json: not a video: "},
        {R"({"fps": 1})", "Bad.video.json: not a video: no length"},
        {R"({"length": 0})", "Bad.video.json: not a video: the length must be above 0"},
        {R"({"length": 2, "frames": [3]})", "Bad.video.json: not a video: a frame is not a path"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // A fresh capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_EQ(VideoClip::Parse("Bad.video.json", text), nullptr);
        EXPECT_TRUE(log.Contains(message));
    }
}

}  // namespace
}  // namespace engine
