// Runs the real binary the way a player or a script would.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

// `prefix` goes before the binary (an environment change, say).
Result RunGame(const std::string& args, const std::string& prefix = "") {
    std::string command = prefix + std::string(BRINMOR4_BINARY) + " " + args + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(GameBinary, RunsTheBundledFirstSceneHeadlessForSomeFramesAndExitsCleanly) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --frames 30 --content " BRINMOR4_CONTENT_DIR " --data-dir " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(GameBinary, HelpListsTheOptions) {
    Result r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--content", "--data-dir", "--seed", "--fixed-dt", "--screen",
                               "--renderer", "--screenshot", "--frame-stats", "--uncapped"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(GameBinary, AMissingContentFolderFailsWithAClearMessage) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --frames 1 --content /nonexistent/content --data-dir " + data.Path().string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("Content folder not found: /nonexistent/content"), std::string::npos) << r.output;
}

const std::string kWalkContent = std::string(BRINMOR4_SOURCE_DIR) + "/devtools/walkthrough/testdata";

TEST(GameBinary, PlaysAWalkthroughScriptHeadlessAndExitsZeroWhenItPasses) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --script " + kWalkContent + "/scripts/sample.walk --content " + kWalkContent +
                       " --data-dir " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Walkthrough passed: " + kWalkContent + "/scripts/sample.walk"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // The script's restart kept the data folder: the store written before it is there.
    engine::FileReadResult store = engine::ReadWholeFile(data.Path() / "savedatas" / "savedata.sav");
    EXPECT_NE(store.data.find("Progress"), std::string::npos) << store.data;
}

TEST(GameBinary, AWalkthroughStopsAtTheFirstFailedExpectationWithItsLine) {
    engine::testing::TempFolder data;
    const auto script = data.Path() / "fail.walk";
    ASSERT_TRUE(engine::WriteFileAtomic(script, "launch --fresh\nexpect scene Second\nexpect scene Start\n").ok);
    Result r = RunGame("--headless --script " + script.string() + " --content " + kWalkContent + " --data-dir " +
                       (data.Path() / "d").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(script.string() + ":2: expected scene Second; found scene \"Start\""), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Walkthrough passed"), std::string::npos) << r.output;
}

TEST(GameBinary, AWalkthroughThatDoesNotParseRunsNothing) {
    engine::testing::TempFolder data;
    const auto script = data.Path() / "typo.walk";
    ASSERT_TRUE(engine::WriteFileAtomic(script, "launch --fresh\n\ntapp scene:World/Button\n").ok);
    Result r = RunGame("--headless --script " + script.string() + " --content " + kWalkContent);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(script.string() + ": line 3: unknown command \"tapp\""), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << "the game started: " << r.output;

    Result missing = RunGame("--headless --script " + (data.Path() / "none.walk").string());
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("Walkthrough script not read: "), std::string::npos) << missing.output;

    Result help = RunGame("--help");
    EXPECT_NE(help.output.find("--script"), std::string::npos);
}

TEST(GameBinary, WindowOptionsAreCheckedBeforeTheGameStarts) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--screen 1920", "--screen: expected WxH with positive sizes, e.g. 1920x1080; got \"1920\""},
        {"--screen 0x1080", "got \"0x1080\""},
        {"--screen 1920x1080x2", "got \"1920x1080x2\""},
        {"--screen x1080", "got \"x1080\""},
        {"--renderer vulkan", "--renderer"},
    };
    for (const Case& c : cases) {
        Result r = RunGame(std::string("--headless --frames 1 ") + c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << "the game started: " << r.output;
    }
}

TEST(GameBinary, WithoutADisplayTheGameRunsHeadlessAndReportsFrameStats) {
    engine::testing::TempFolder data;
    // No display named and no SDL driver chosen: the window cannot open.
    Result r = RunGame("--frames 12 --frame-stats --content " BRINMOR4_CONTENT_DIR " --data-dir " +
                           data.Path().string(),
                       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Running headless: no display (DISPLAY and WAYLAND_DISPLAY are unset)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Frame stats: 12 frames, median "), std::string::npos) << r.output;
}

TEST(GameBinary, AScreenshotThatCannotBeWrittenExitsOne) {
    engine::testing::TempFolder data;
    const std::string shot = (data.Path() / "missing-folder" / "shot.png").string();
    Result r = RunGame("--headless --frames 3 --screen 640x360 --screenshot " + shot + " --content " BRINMOR4_CONTENT_DIR
                       " --data-dir " + data.Path().string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("[error] Screenshot not written: " + shot + ": "), std::string::npos) << r.output;
}

}  // namespace
