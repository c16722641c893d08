#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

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
