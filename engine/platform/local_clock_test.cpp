/*
 * Checks the calendar arithmetic and the replaceable time source of LocalClock. Conversions are
 * tested as pure functions of ticks and date fields, while the other tests first fix the clock,
 * either to a local reading or to a Unix instant, and then read it back through the static
 * getters. The fixed time is shared by the whole process, so the fixture clears it after each
 * test. Tests whose result depends on the zone set TZ for one scope.
 */
#include "engine/platform/local_clock.h"

#include <gtest/gtest.h>

#include "engine/platform/testing/scoped_env.h"

namespace engine {
namespace {

using testing::ScopedEnv;

class LocalClockTest : public ::testing::Test {
protected:
    void TearDown() override { LocalClock::ClearFixed(); }
};

struct TickCase {
    int y, mo, d, h, mi, s;
    std::int64_t ticks;
};

TEST_F(LocalClockTest, TicksCountHundredNanosecondsSinceYearOne) {
    // One tick is 100 ns, so a day is 86400 * 10000000 = 864000000000 ticks, as the second row
    // shows. 1970-01-01 lies 719162 days after the first row, which gives 621355968000000000. Each
    // row is checked in both directions.
    const TickCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 864000000000},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 2, 29, 12, 30, 15, 630874242150000000},
        {2024, 3, 1, 0, 0, 0, 638448480000000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalClock::TicksFromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks) << c.y << "-" << c.mo;
        const LocalDateTime dt = LocalClock::DateTimeFromTicks(c.ticks);
        EXPECT_EQ(dt.year, c.y);
        EXPECT_EQ(dt.month, c.mo);
        EXPECT_EQ(dt.day, c.d);
        EXPECT_EQ(dt.hour, c.h);
        EXPECT_EQ(dt.minute, c.mi);
        EXPECT_EQ(dt.second, c.s);
    }
}

TEST_F(LocalClockTest, WeekdayAndDayOfYear) {
    EXPECT_EQ(LocalClock::DateTimeFromTicks(0).dayOfWeek, 1);  // 0001-01-01, a Monday
    const auto leap = LocalClock::DateTimeFromTicks(LocalClock::TicksFromDateTime(2024, 12, 31, 0, 0, 0));
    EXPECT_EQ(leap.dayOfYear, 366);
    EXPECT_EQ(leap.dayOfWeek, 2);  // Tuesday
    // 1970-01-01 was a Thursday, 4 in a count where Monday is 1.
    EXPECT_EQ(LocalClock::DateTimeFromTicks(LocalClock::TicksFromDateTime(1970, 1, 1, 0, 0, 0)).dayOfWeek, 4);
    EXPECT_TRUE(LocalClock::IsValidDate(2000, 2, 29));
    // Divisible by 100 but not by 400, so 1900 has no leap day, while 2000 has one.
    EXPECT_FALSE(LocalClock::IsValidDate(1900, 2, 29));
    EXPECT_FALSE(LocalClock::IsValidDate(2023, 4, 31));
    EXPECT_FALSE(LocalClock::IsValidDate(2023, 13, 1));
}

TEST_F(LocalClockTest, FixedLocalTimeAdvancesOnlyWhenTold) {
    LocalClock::SetFixedLocal(2023, 12, 31, 23, 59, 58, 500);
    EXPECT_TRUE(LocalClock::IsFixed());
    EXPECT_EQ(LocalClock::Year(), 2023);
    EXPECT_EQ(LocalClock::Second(), 58);
    EXPECT_EQ(LocalClock::Now().millisecond, 500);
    EXPECT_EQ(LocalClock::Now(), LocalClock::Now());

    // 58.500 s plus 1.5 s is exactly 60 s, so the carry runs through every field up to the year
    // and leaves no milliseconds.
    LocalClock::Advance(1.5);  // across the new year
    const auto dt = LocalClock::Now();
    EXPECT_EQ(dt.year, 2024);
    EXPECT_EQ(dt.month, 1);
    EXPECT_EQ(dt.day, 1);
    EXPECT_EQ(dt.hour, 0);
    EXPECT_EQ(dt.minute, 0);
    EXPECT_EQ(dt.second, 0);
    EXPECT_EQ(LocalClock::NowTicks(), LocalClock::TicksFromDateTime(2024, 1, 1, 0, 0, 0));

    LocalClock::Advance(-3600);
    EXPECT_EQ(LocalClock::Hour(), 23);
    EXPECT_EQ(LocalClock::Day(), 31);

    // A fixed local reading ignores the zone.
    ScopedEnv tz("TZ", "Asia/Tokyo");
    EXPECT_EQ(LocalClock::Hour(), 23);
}

TEST_F(LocalClockTest, FixedInstantIsReadThroughTz) {
    LocalClock::SetFixedUnixSeconds(0);
    {
        ScopedEnv tz("TZ", "UTC0");
        EXPECT_EQ(LocalClock::NowTicks(), 621355968000000000);
        EXPECT_EQ(LocalClock::Hour(), 0);
    }
    {
        ScopedEnv tz("TZ", "CST-8");  // POSIX form: eight hours east of UTC
        EXPECT_EQ(LocalClock::Hour(), 8);
        EXPECT_EQ(LocalClock::NowTicks(), 621355968000000000 + 8 * 3600 * LocalClock::kTicksPerSecond);
        EXPECT_EQ(LocalClock::NowUnixSeconds(), 0);
    }
    {
        // POSIX offsets count westward, so this is five hours behind UTC and instant 0 reads 19:00
        // on 1969-12-31.
        ScopedEnv tz("TZ", "EST5");
        EXPECT_EQ(LocalClock::Year(), 1969);
        EXPECT_EQ(LocalClock::Hour(), 19);
        // Five hours bring the local reading to midnight, and the quarter second must survive as
        // 250 ms.
        LocalClock::Advance(5 * 3600 + 0.25);
        EXPECT_EQ(LocalClock::Year(), 1970);
        EXPECT_EQ(LocalClock::Now().millisecond, 250);
    }
}

TEST_F(LocalClockTest, FixedLocalReadingGivesItsInstantInTheZone) {
    ScopedEnv tz("TZ", "CST-8");
    LocalClock::SetFixedLocal(1970, 1, 1, 8, 0, 0);
    EXPECT_EQ(LocalClock::NowUnixSeconds(), 0);
}

TEST_F(LocalClockTest, SystemClockIsReadWhenNotFixed) {
    ScopedEnv tz("TZ", "UTC0");
    const std::int64_t before = LocalClock::NowUnixSeconds();
    const LocalDateTime now = LocalClock::Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_FALSE(LocalClock::IsFixed());
    // In UTC the local ticks are the Unix time plus the 1970 offset.
    const std::int64_t ticks = LocalClock::NowTicks();
    // 62135596800 is the tick count of 1970-01-01 divided by ticks per second. The integer
    // division drops the fraction, which matches whole Unix seconds.
    const std::int64_t seconds = ticks / LocalClock::kTicksPerSecond - 62135596800;
    EXPECT_GE(seconds, before);
    // The clock runs on between the two readings, so a few seconds of slack are allowed.
    EXPECT_LE(seconds, before + 5);
}

}  // namespace
}  // namespace engine
