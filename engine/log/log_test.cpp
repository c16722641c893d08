#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"

namespace engine {

TEST(Log, CaptureKeepsExactTextLevelAndOrder) {
    LogCapture capture;
    Log::Info("播放音频项未配置:7");
    Log::Error("关卡加载失败: x", "Level");
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Has(LogLevel::Info, "播放音频项未配置:7"));
    EXPECT_FALSE(capture.Has(LogLevel::Error, "播放音频项未配置:7"));
    EXPECT_EQ(capture.Entries()[1].context, "Level");
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}

TEST(Log, NestedCapturesBothSeeLinesAndStopAtTheirEnd) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("w");
        EXPECT_EQ(inner.Count("w"), 1);
    }
    Log::Warning("after");
    EXPECT_EQ(outer.Count("w"), 1);
    EXPECT_EQ(outer.Count("after"), 1);
}

}  // namespace engine

namespace engine {
namespace {

// The log file is opened without blocking: a FIFO (which would wait for a
// reader for ever) or a folder at its path is refused with the reason, and a
// regular file is appended to.
TEST(LogFile, OnlyARegularFileIsTaken) {
    testing::TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.log");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {(dir / "fifo.log").string(), (dir / "fifo.log").string() + ": not a regular file (a FIFO)"},
        {(dir / "folder.log").string(), (dir / "folder.log").string() + ": not a regular file (a folder)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Log::SetLogFile(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    const std::string file = (dir / "game.log").string();
    ASSERT_TRUE(Log::SetLogFile(file));
    Log::SetStderrEnabled(false);
    Log::Info("one line");
    Log::SetStderrEnabled(true);
    Log::SetLogFile("");
    EXPECT_NE(ReadWholeFile(file).data.find("[info] one line"), std::string::npos);
}

}  // namespace
}  // namespace engine
