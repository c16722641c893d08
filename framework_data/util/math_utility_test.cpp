/*
 * Checks the numeric helpers against values worked out by hand, with one group of rules per test.
 * Results are mostly compared exactly, four-component vectors through ExpectExactly and shorter
 * ones field by field, while Project's non-zero results allow for float rounding. The tests share
 * no state and can run in any order.
 */
#include "framework_data/util/math_utility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <vector>

namespace VyrGame {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Exact component comparison (the vectors' own == is approximate).
void ExpectExactly(Vector4 actual, Vector4 expected) {
    // EXPECT_EQ on floats takes 0.0f and -0.0f as equal and NaN as unequal to itself, so the sign
    // of a zero and a NaN result need checks of their own.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(actual[i], expected[i]) << "component " << i;
}

TEST(MathUtilityTest, IntegerGuards) {
    EXPECT_EQ(MathUtility::NegativeFallback(-1, 7), 7);
    EXPECT_EQ(MathUtility::NegativeFallback(0, 7), 0);
    EXPECT_EQ(MathUtility::NegativeFallback(5, 7), 5);
    EXPECT_FALSE(MathUtility::NegativeNull(-3).has_value());
    EXPECT_FALSE(MathUtility::NegativeNull(std::nullopt).has_value());
    EXPECT_EQ(MathUtility::NegativeNull(0), 0);
    EXPECT_EQ(MathUtility::NegativeNull(12), 12);
}

TEST(MathUtilityTest, ComparisonsWithTolerance) {
    struct Case {
        float a, b;
        bool lessOrApprox, greaterOrApprox;
    };
    // The float after 1 is about 1.2e-7 away, under the tolerance of about 1e-6, so both
    // comparisons hold. 1.001 is about 1e-3 away, a thousand times too far, so only the true order
    // holds.
    const Case cases[] = {
        {1.0000001f, 1.0f, true, true},  // inside the tolerance both ways
        {1.0f, 1.0000001f, true, true},
        {1.0f, 2.0f, true, false},
        {2.0f, 1.0f, false, true},
        {0.0f, 0.0f, true, true},
        {1.001f, 1.0f, false, true},  // well outside the tolerance
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtility::LessThanOrApproximately(c.a, c.b), c.lessOrApprox) << c.a << " vs " << c.b;
        EXPECT_EQ(MathUtility::GreaterThanOrApproximately(c.a, c.b), c.greaterOrApprox) << c.a << " vs " << c.b;
    }
}

TEST(MathUtilityTest, SignsOfFloatsAndInts) {
    EXPECT_EQ(MathUtility::Normalized(-7.0f), -1.0f);
    EXPECT_EQ(MathUtility::Normalized(0.0f), 0.0f);
    EXPECT_EQ(MathUtility::Normalized(0.25f), 1.0f);
    EXPECT_EQ(MathUtility::Normalized(-7), -1);
    EXPECT_EQ(MathUtility::Normalized(0), 0);
    EXPECT_EQ(MathUtility::Normalized(3), 1);
}

TEST(MathUtilityTest, ComponentWiseOperations) {
    const Vector4 a(-7.0f, 7.0f, 2.5f, -0.5f);
    const Vector4 b(3.0f, 3.0f, 2.0f, 4.0f);
    ExpectExactly(MathUtility::Abs(a), Vector4(7.0f, 7.0f, 2.5f, 0.5f));
    ExpectExactly(MathUtility::Multiply(a, b), Vector4(-21.0f, 21.0f, 5.0f, -2.0f));
    ExpectExactly(MathUtility::Divide(a, b), Vector4(-7.0f / 3.0f, 7.0f / 3.0f, 1.25f, -0.125f));
    // -7 is -2 * 3 - 1, so the remainder is -1, where a floored modulo would give 2. -0.5 is
    // smaller in size than its divisor 4 and comes back unchanged.
    ExpectExactly(MathUtility::Modulo(a, b), Vector4(-1.0f, 1.0f, 0.5f, -0.5f));
    ExpectExactly(MathUtility::Floor(a), Vector4(-7.0f, 7.0f, 2.0f, -1.0f));
    ExpectExactly(MathUtility::Ceil(a), Vector4(-7.0f, 7.0f, 3.0f, -0.0f));

    // Modulo keeps the dividend's sign; the two- and three-component forms
    // follow the same rule.
    const Vector2 m = MathUtility::Modulo(Vector2(-7.0f, 7.0f), Vector2(3.0f, 3.0f));
    EXPECT_EQ(m.x, -1.0f);
    EXPECT_EQ(m.y, 1.0f);
    const Vector3 f = MathUtility::Floor(Vector3(1.5f, -1.5f, 0.0f));
    EXPECT_EQ(f.x, 1.0f);
    EXPECT_EQ(f.y, -2.0f);
}

TEST(MathUtilityTest, DivisionByZeroGivesInfinityOrNaN) {
    const Vector2 d = MathUtility::Divide(Vector2(1.0f, 0.0f), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(std::isinf(d.x));
    EXPECT_TRUE(std::isnan(d.y));
}

TEST(MathUtilityTest, RoundGoesHalfToEven) {
    const Vector4 r = MathUtility::Round(Vector4(0.5f, 1.5f, -0.5f, 2.5f));
    // Rounding halves away from zero would give 1, 2, -1 and 3 here. This comparison can't see the
    // sign of the zero in z, hence the signbit check after it.
    ExpectExactly(r, Vector4(0.0f, 2.0f, 0.0f, 2.0f));
    EXPECT_TRUE(std::signbit(r.z)) << "-0.5 rounds to negative zero";
}

TEST(MathUtilityTest, MinAndMaxOverArraysAndSequences) {
    const std::vector<Vector2> pairs{{1.0f, 5.0f}, {3.0f, 2.0f}};
    // A std::vector is contiguous, so the constraint on the range templates rules them out and the
    // call converts to the span form.
    const Vector2 min = MathUtility::Min(pairs);
    const Vector2 max = MathUtility::Max(pairs);
    EXPECT_EQ(min.x, 1.0f);
    // The result (1, 2) is neither input element: x comes from the first pair and y from the
    // second.
    EXPECT_EQ(min.y, 2.0f);
    EXPECT_EQ(max.x, 3.0f);
    EXPECT_EQ(max.y, 5.0f);

    const std::vector<Vector2> none;
    EXPECT_EQ(MathUtility::Min(none).x, 0.0f);
    EXPECT_EQ(MathUtility::Max(none).y, 0.0f);

    // Negative values only: the zero start value must not win.
    const std::vector<Vector3> negatives{{-4.0f, -1.0f, -9.0f}, {-2.0f, -3.0f, -8.0f}};
    const Vector3 max3 = MathUtility::Max(negatives);
    EXPECT_EQ(max3.x, -2.0f);
    EXPECT_EQ(max3.y, -1.0f);
    EXPECT_EQ(max3.z, -8.0f);

    const std::vector<Vector4> fours{{1, 2, 3, 4}, {4, 3, 2, 1}};
    ExpectExactly(MathUtility::Min(fours), Vector4(1, 2, 2, 1));

    // Any sequence, not only arrays.
    const std::list<Vector3> sequence{{1.0f, 9.0f, 0.0f}, {5.0f, -1.0f, 2.0f}};
    // A list is not contiguous, so this goes through Extreme: the first element is taken whole as
    // (1, 9, 0), then only -1 < 9 replaces a component.
    const Vector3 fromList = MathUtility::Min(sequence);
    EXPECT_EQ(fromList.x, 1.0f);
    EXPECT_EQ(fromList.y, -1.0f);
    EXPECT_EQ(fromList.z, 0.0f);
}

TEST(MathUtilityTest, ProjectScalesByTheOtherVectorsLength) {
    // The dot product is 6 and the unit vector of b is (1, 0), giving (6, 0); the plain projection
    // would be (2, 0).
    const Vector2 p = MathUtility::Project(Vector2(2.0f, 0.0f), Vector2(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(p.x, 6.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    // A unit vector gives the plain projection.
    const Vector2 onUnit = MathUtility::Project(Vector2(2.0f, 5.0f), Vector2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(onUnit.x, 0.0f);
    EXPECT_FLOAT_EQ(onUnit.y, 5.0f);
    // Onto zero, or onto a vector 1e-5 long or shorter: zero.
    const Vector2 zero = MathUtility::Project(Vector2(2.0f, 1.0f), Vector2(0.0f, 0.0f));
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    // The cutoff includes a length of exactly 1e-5; without it x would be about 2e-5.
    EXPECT_EQ(MathUtility::Project(Vector2(2.0f, 1.0f), Vector2(1e-5f, 0.0f)).x, 0.0f);
}

}  // namespace
}  // namespace VyrGame
