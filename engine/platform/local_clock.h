#pragma once
// The local wall clock: the system time read through localtime_r, so the TZ
// variable in force at each read is honoured. Tests replace it with a fixed
// time that moves only when they advance it.
//
// Local ticks count 100 ns units since 0001-01-01 00:00:00 local time in the
// proleptic Gregorian calendar.

#include <cstdint>
#include <optional>

namespace engine {

struct LocalDateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday .. 6 = Saturday
    int dayOfYear = 1;  // 1..366

    bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    static LocalDateTime Now();
    static std::int64_t NowTicks();
    // Seconds since 1970-01-01 UTC (the instant, not the local reading).
    static std::int64_t NowUnixSeconds();

    static int Year() { return Now().year; }
    static int Month() { return Now().month; }
    static int Day() { return Now().day; }
    static int Hour() { return Now().hour; }
    static int Minute() { return Now().minute; }
    static int Second() { return Now().second; }

    // Fixes the clock at a local reading, whatever TZ says. Fields beyond the
    // date and time of day (dayOfWeek, dayOfYear) are recomputed.
    static void SetFixedLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Fixes the clock at an instant; reads convert it through TZ.
    static void SetFixedUnixSeconds(std::int64_t seconds);
    // Moves a fixed clock on (or back, for negative values). No effect on the
    // system clock.
    static void Advance(double seconds);
    // Back to the system clock.
    static void ClearFixed();
    static bool IsFixed();

    // Calendar helpers (proleptic Gregorian).
    static std::int64_t TicksFromDateTime(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond = 0);
    static LocalDateTime DateTimeFromTicks(std::int64_t ticks);
    static bool IsValidDate(int year, int month, int day);
};

}  // namespace engine
