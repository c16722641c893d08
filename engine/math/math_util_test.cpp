/*
 * Fixes the edge behaviour of the scalar helpers: NaN, ties, saturation, wrap-around and steps
 * that reach their target. Tables of inputs and expected results drive the broader checks, and the
 * failing input is printed in several of them. Exact comparison is used where the result should be
 * exact, and a small tolerance where angle or wrapping arithmetic may round.
 */
#include "engine/math/math_util.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine::math {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathUtil, ClampKeepsNaNSoCallersMustGuard) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Clamp(7, 1, 5), 5);
    EXPECT_EQ(Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-kInf), 0.0f);
    // NaN has to come out as NaN; a clamp that turned it into a bound would hide it from callers.
    EXPECT_TRUE(std::isnan(Clamp01(kNaN)));
    EXPECT_TRUE(std::isnan(Clamp(kNaN, 0.0f, 1.0f)));
}

TEST(MathUtil, RoundingHalvesGoToEven) {
    // 0.49999997 is the float just below 0.5; rounding by adding 0.5 and taking the floor would
    // give 1 for it. The last two entries lie outside the int range and saturate.
    const std::pair<float, int> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {0.49999997f, 0}, {2.6f, 3}, {-2.6f, -3}, {1e10f, INT_MAX}, {-1e10f, INT_MIN},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundToInt(value), expected) << value;
        // Round returns a float and does not saturate, so 1e10 stays 1e10 and cannot match
        // INT_MAX.
        if (std::fabs(value) < 1e9f) {
            EXPECT_EQ(Round(value), static_cast<float>(expected)) << value;
        }
    }
    EXPECT_EQ(RoundToInt(kNaN), 0);
    EXPECT_EQ(RoundToInt(kInf), INT_MAX);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    // The ceiling is negative zero, which becomes plain 0 as an int.
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(CeilToInt(2147483520.0f), 2147483520);  // the largest float below 2^31 fits
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.1f), -1.0f);
}

// One input triple with the expected clamped and unclamped results side by side.
struct LerpCase {
    float a, b, t, lerp, unclamped;
};

TEST(MathUtil, LerpClampsTAndLerpUnclampedDoesNot) {
    // At t = -1 the clamped blend stays at 0 while the other gives 0 + 10 * -1 = -10. The {3, 3,
    // 9} case has no distance to cover, so t does not matter.
    const LerpCase cases[] = {
        {0, 10, 0.5f, 5, 5}, {0, 10, -1, 0, -10}, {0, 10, 2, 10, 20}, {10, 0, 0.25f, 7.5f, 7.5f}, {3, 3, 9, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1.0f);
    // An empty range gives 0 instead of 0 / 0.
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 2.0f), 10.0f);
}

// The expected delta is signed: positive means turning towards larger angles.
struct AngleCase {
    float from, to, delta;
};

TEST(MathUtil, AnglesTakeTheShortWayRound) {
    // A half turn is reported as +180 in both directions, since -180 lies outside the range. From
    // 720 to 30 the difference -690 wraps to 30, so whole turns drop out.
    const AngleCase cases[] = {
        {0, 90, 90},   {0, 270, -90},   {350, 10, 20},  {10, 350, -20},  {0, 180, 180},
        {0, -180, 180}, {720, 30, 30},  {-30, 30, 60}, {0, 540, 180},    {45, 45, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
    }
    // The blend starts from the first angle and is not wrapped: 350 + 20 * 0.5 = 360, and further
    // down 0 to 270 ends at -90.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(0, 270, 1.0f), -90.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(0, 90, 3.0f), 90.0f, 1e-4f);  // t clamped
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step is larger than the 20 degrees left, so the target comes back in its own form, 10
    // rather than 370.
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(MathUtil, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(MoveTowards(0, 10, 30), 10);
    EXPECT_EQ(MoveTowards(10, 0, 4), 6);
    EXPECT_EQ(MoveTowards(5, 5, 1), 5);
    EXPECT_EQ(MoveTowards(0, 10, -2), -2);  // a negative step moves away
}

TEST(MathUtil, RepeatAndPingPong) {
    // Negative inputs wrap upwards, so -0.5 lands at 2.5, and multiples of the length give 0.
    const std::pair<float, float> repeat[] = {{0, 0}, {2.5f, 2.5f}, {3, 0}, {7, 1}, {-1, 2}, {-3, 0}, {-0.5f, 2.5f}};
    for (const auto& [t, expected] : repeat) EXPECT_NEAR(Repeat(t, 3), expected, 1e-5f) << t;
    // The pattern repeats every 4, twice the length: 3 is on the way back at 1, and -1 wraps to 3
    // and so gives 1 too.
    const std::pair<float, float> pingPong[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}, {2.5f, 1.5f}};
    for (const auto& [t, expected] : pingPong) EXPECT_NEAR(PingPong(t, 2), expected, 1e-5f) << t;
}

TEST(MathUtil, ApproximatelyIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: near 1e6 it is about 1, so 0.5 apart passes and 2 apart
    // does not.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Approximately(0.0f, -0.0f));
    // Against zero the tolerance is a millionth of 1e-30, far less than the difference, so only
    // tiny subnormal values count as near zero.
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
    EXPECT_FALSE(Approximately(kNaN, kNaN));
}

}  // namespace
}  // namespace engine::math
