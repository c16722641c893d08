/*
 * Measures elapsed seconds as the difference of two clock readings, with one start shared by the
 * whole program, so a nested begin replaces the outer start.
 */
#include "framework_data/util/game_utils_time_tool.h"

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/local_clock.h"

namespace VyrGame {

void GameUtils::TimeTool::BeginCountTime(std::string_view message) {
    // Stamped before the message is logged, so the measurement includes that log call.
    timeStamp = GetTimeStamp();
    if (!message.empty()) engine::Log::Info(message);
}

void GameUtils::TimeTool::EndCountTime(std::string_view message) {
    const double elapsed = GetTimeStamp() - timeStamp;
    engine::Log::Info(std::string(message) + " " + engine::json::DoubleToFixedText(elapsed, 3) + "s");
}

double GameUtils::TimeTool::GetTimeStamp() {
    static const std::int64_t epoch = engine::LocalClock::TicksFromDateTime(1970, 1, 1, 0, 0, 0);
    // Subtracts in ticks first, leaving a smaller number to convert to double.
    return static_cast<double>(engine::LocalClock::NowTicks() - epoch) /
           static_cast<double>(engine::LocalClock::kTicksPerSecond);
}

}  // namespace VyrGame
