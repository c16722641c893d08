#include "framework_data/util/game_utils_time_tool.h"

#include <charconv>

#include "engine/log/log.h"
#include "engine/platform/local_clock.h"

namespace VyrGame {

namespace {

std::string FixedThree(double seconds) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

}  // namespace

void GameUtils::TimeTool::BeginCountTime(std::string_view message) {
    timeStamp = GetTimeStamp();
    if (!message.empty()) engine::Log::Info(message);
}

void GameUtils::TimeTool::EndCountTime(std::string_view message) {
    const double elapsed = GetTimeStamp() - timeStamp;
    engine::Log::Info(std::string(message) + " " + FixedThree(elapsed) + "s");
}

double GameUtils::TimeTool::GetTimeStamp() {
    static const std::int64_t epoch = engine::LocalClock::TicksFromDateTime(1970, 1, 1, 0, 0, 0);
    return static_cast<double>(engine::LocalClock::NowTicks() - epoch) /
           static_cast<double>(engine::LocalClock::kTicksPerSecond);
}

}  // namespace VyrGame
