/*
 * Converts between calendar dates, local ticks and Unix time, and reads either the system clock or
 * a fixed one. The optional Fixed state is shared by the reading and setting methods: empty means
 * the system clock, otherwise it holds a local reading or an instant. NowTicks returns a local
 * reading as it stands and sends instants through the time zone, while NowUnixSeconds goes the
 * other way for a local reading. Both directions of the calendar arithmetic count days from
 * 0001-01-01 as day 0.
 */
#include "engine/platform/local_clock.h"

#include <ctime>

#include <cmath>

namespace engine {

namespace {

// Days from 0001-01-01 to the given date (both proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Shift the year to start in March so the leap day is last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the day within a year starting on March 1: March 1 is 0, April 1 is (153 + 2) / 5 = 31
    // and January 1 is 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days. For 1970-01-01 the shifted year is 1969, so era 4 and
    // doe 135080 give 719468, and less 306 that is 719162.
    const std::int64_t daysSince0000_03_01 = era * 146097 + doe;
    // 0001-01-01 is day 306 counted from 0000-03-01.
    return daysSince0000_03_01 - 306;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    const std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so one is added back.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

struct Fixed {
    bool local = false;        // a fixed local reading (ticks) or an instant
    std::int64_t ticks = 0;    // local ticks when `local`
    std::int64_t unixTicks = 0;  // 100 ns units since 1970 UTC otherwise
};

std::optional<Fixed>& FixedState() {
    static std::optional<Fixed> state;
    return state;
}

constexpr std::int64_t kUnixEpochDays = 719162;  // 1970-01-01 from 0001-01-01

// Local reading of an instant given in 100 ns units since 1970 UTC.
std::int64_t LocalTicksOfInstant(std::int64_t unixTicks) {
    std::int64_t seconds = unixTicks / LocalClock::kTicksPerSecond;
    std::int64_t rest = unixTicks % LocalClock::kTicksPerSecond;
    // Rounds down for instants before 1970: -1 tick becomes second -1 with 9,999,999 ticks left,
    // so the rest is never negative.
    if (rest < 0) {
        rest += LocalClock::kTicksPerSecond;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // localtime_r need not re-read TZ by itself; tzset makes a changed TZ count.
    ::tzset();
    if (::localtime_r(&t, &tm) == nullptr) {
        // Out of the C library's range: fall back to UTC arithmetic.
        return (kUnixEpochDays * 86400 + seconds) * LocalClock::kTicksPerSecond + rest;
    }
    // tm counts years from 1900 and months from 0. It has no part below a second, so `rest` is
    // added back.
    return LocalClock::TicksFromDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                         tm.tm_sec) +
           rest;
}

std::int64_t SystemUnixTicks() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * LocalClock::kTicksPerSecond + ts.tv_nsec / 100;
}

}  // namespace

std::int64_t LocalClock::TicksFromDateTime(int year, int month, int day, int hour, int minute, int second,
                                           int millisecond) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    // Fields are not range checked; hour 24 gives midnight of the next day.
    const std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return days * kTicksPerDay + secs * kTicksPerSecond + static_cast<std::int64_t>(millisecond) * 10'000;
}

LocalDateTime LocalClock::DateTimeFromTicks(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    LocalDateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    const std::int64_t secs = rest / kTicksPerSecond;
    dt.hour = static_cast<int>(secs / 3600);
    dt.minute = static_cast<int>(secs / 60 % 60);
    dt.second = static_cast<int>(secs % 60);
    // Ticks below a millisecond are dropped, so converting back may give a slightly smaller value.
    dt.millisecond = static_cast<int>(rest % kTicksPerSecond / 10'000);
    // 0001-01-01 was a Monday.
    dt.dayOfWeek = static_cast<int>(((days % 7) + 7 + 1) % 7);
    dt.dayOfYear = static_cast<int>(days - DaysFromCivil(dt.year, 1, 1) + 1);
    return dt;
}

bool LocalClock::IsValidDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int max = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    return day <= max;
}

std::int64_t LocalClock::NowTicks() {
    const auto& fixed = FixedState();
    if (fixed && fixed->local) return fixed->ticks;
    return LocalTicksOfInstant(fixed ? fixed->unixTicks : SystemUnixTicks());
}

LocalDateTime LocalClock::Now() { return DateTimeFromTicks(NowTicks()); }

std::int64_t LocalClock::NowUnixSeconds() {
    const auto& fixed = FixedState();
    std::int64_t unixTicks = 0;
    if (!fixed) {
        unixTicks = SystemUnixTicks();
    } else if (!fixed->local) {
        unixTicks = fixed->unixTicks;
    } else {
        // A fixed local reading: take it as the instant it names in the
        // current zone, found by correcting with the zone's offset there.
        const std::int64_t guess = fixed->ticks - kUnixEpochDays * kTicksPerDay;
        // The guess reads the local time as if it were UTC. In a zone two hours ahead, 12:00 maps
        // to 14:00, so the offset is two hours and the instant 10:00 UTC.
        const std::int64_t offset = LocalTicksOfInstant(guess) - (guess + kUnixEpochDays * kTicksPerDay);
        unixTicks = guess - offset;
    }
    std::int64_t seconds = unixTicks / kTicksPerSecond;
    // Rounds down, so an instant just before 1970 gives -1 and not 0.
    if (unixTicks % kTicksPerSecond < 0) --seconds;
    return seconds;
}

void LocalClock::SetFixedLocal(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    FixedState() = Fixed{true, TicksFromDateTime(year, month, day, hour, minute, second, millisecond), 0};
}

void LocalClock::SetFixedUnixSeconds(std::int64_t seconds) {
    FixedState() = Fixed{false, 0, seconds * kTicksPerSecond};
}

void LocalClock::Advance(double seconds) {
    auto& fixed = FixedState();
    // NaN and infinity have no tick count to round to, so they are ignored.
    if (!fixed || !std::isfinite(seconds)) return;
    const auto delta = static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
    // The delta goes to the field in use, so a fixed instant remains an instant and is still read
    // through the time zone.
    if (fixed->local) {
        fixed->ticks += delta;
    } else {
        fixed->unixTicks += delta;
    }
}

void LocalClock::ClearFixed() { FixedState().reset(); }
bool LocalClock::IsFixed() { return FixedState().has_value(); }

}  // namespace engine
