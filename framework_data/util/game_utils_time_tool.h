#pragma once
// GameUtils::TimeTool: a stopwatch that reports in the log.
//   BeginCountTime(message)  remembers the time (and logs message unless
//                            it is empty)
//   EndCountTime(message)    logs "<message> <seconds since the start with
//                            three decimals>s" ("load 1.250s"); the start
//                            stays, so later ends measure from it too
// Times are seconds since 1970-01-01 00:00 as the local clock reads them.

#include <string>
#include <string_view>

#include "framework_data/util/game_utils.h"

namespace VyrGame {

class GameUtils::TimeTool {
  public:
    TimeTool() = delete;

    // The start of the measurement; 0 before the first BeginCountTime.
    static inline double timeStamp = 0.0;

    static void BeginCountTime(std::string_view message);
    static void EndCountTime(std::string_view message);
    static double GetTimeStamp();
};

}  // namespace VyrGame
