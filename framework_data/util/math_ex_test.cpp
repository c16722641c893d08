/*
 * Checks MathEx against small inputs worked out by hand, along with its edge cases: empty lists,
 * integer wrap-around and index limits. Where a method writes to standard output, the text is
 * captured and compared as well.
 */
#include "framework_data/util/math_ex.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace VyrGame {
namespace {

TEST(MathExTest, SumsAndAverages) {
    const std::vector<float> floats{1.5f, 2.5f, -1.0f};
    EXPECT_FLOAT_EQ(MathEx::Summation(std::span<const float>(floats)), 3.0f);
    EXPECT_FLOAT_EQ(MathEx::Average(floats), 1.0f);
    // NaN compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(MathEx::Average(std::vector<float>{})));
    // The integer sum wraps instead of overflowing.
    const std::vector<int> ints{INT_MAX, 1};
    EXPECT_EQ(MathEx::Summation(std::span<const int>(ints)), INT_MIN);
}

TEST(MathExTest, VarianceAndItsReport) {
    const std::vector<float> values{2, 4, 4, 4, 5, 5, 7, 9};
    ::testing::internal::CaptureStdout();
    // The sum 40 over 8 values gives average 5; the squared deviations add up to 32, and 32 / 8 is
    // 4.
    EXPECT_FLOAT_EQ(MathEx::Variance(values), 4.0f);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report,
              "平均数:5\n2: 9\n4: 1\n4: 1\n4: 1\n5: 0\n5: 0\n7: 4\n9: 16\n"
              "总和: 32\n方差: 4\n");
    ::testing::internal::CaptureStdout();
    EXPECT_FLOAT_EQ(MathEx::StandardDeviation(values), 2.0f);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("方差: 4\n"), std::string::npos);
}

TEST(MathExTest, CovarianceOfPairsAndTheMatrixForms) {
    const std::vector<MathEx::Vec2> pairs{{1, 2}, {2, 4}, {3, 6}};
    // The averages are 2 and 4, so the products are 2, 0 and 2, and their sum is divided by 3.
    EXPECT_FLOAT_EQ(MathEx::Covariance(pairs), 4.0f / 3.0f);

    const Array2D<float> fromPairs = MathEx::CovarianceMatrix(pairs);
    EXPECT_FLOAT_EQ(fromPairs(0, 0), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(fromPairs(0, 1), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(fromPairs(1, 0), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(fromPairs(1, 1), 8.0f / 3.0f);

    ::testing::internal::CaptureStdout();
    const Array2D<float> fromMatrix = MathEx::CovarianceMatrix(Array2D<float>{{1, 2}, {2, 4}, {3, 6}});
    // Each GetColumn call writes an empty line, then one value per line.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n1\n2\n3\n\n2\n4\n6\n");
    EXPECT_EQ(fromMatrix, fromPairs);
}

TEST(MathExTest, FactorialAndLoopIndexEdges) {
    struct FactorialCase {
        int n, expected;
    };
    for (const FactorialCase& c : {FactorialCase{0, 1}, {-5, 1}, {1, 1}, {5, 120}, {12, 479001600},
                                   {13, 1932053504}}) {  // 13! wraps in 32 bits
        EXPECT_EQ(MathEx::Factorial(c.n), c.expected) << c.n;
    }
    struct LoopCase {
        int i, max, expected;
    };
    // INT_MIN % 7 is -2, which wraps to 5. A max of zero or below gives 0 whatever the index.
    for (const LoopCase& c : {LoopCase{-1, 4, 3}, {9, 4, 1}, {2, 0, 0}, {2, -3, 0}, {4, 4, 0}, {-8, 4, 0},
                              {INT_MIN, 7, 5}, {INT_MAX, 10, 7}}) {
        EXPECT_EQ(MathEx::LoopIndex(c.i, c.max), c.expected) << c.i << " in " << c.max;
    }
}

}  // namespace
}  // namespace VyrGame
