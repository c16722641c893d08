// Runs the real binary the way a player or a script would.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "engine/platform/testing/temp_folder.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

Result RunGame(const std::string& args) {
    std::string command = std::string(BRINMOR4_BINARY) + " " + args + " 2>&1";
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
    for (const char* option : {"--headless", "--frames", "--content", "--data-dir", "--seed", "--fixed-dt"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(GameBinary, AMissingContentFolderFailsWithAClearMessage) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --frames 1 --content /nonexistent/content --data-dir " + data.Path().string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("Content folder not found: /nonexistent/content"), std::string::npos) << r.output;
}

}  // namespace
