/*
 * Checks the matrix functions on small matrices whose results can be worked out by hand, including
 * both determinant methods and the unpivoted elimination. Tests of functions that print capture
 * standard output around the call and compare the text, so the exact report format is pinned too.
 * Each capture is ended before the next begins, since gtest allows only one at a time.
 */
#include "framework_data/util/matrix_ex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/programming_error.h"

namespace VyrGame {
namespace {

using M = Array2D<float>;

TEST(MatrixExTest, DeterminantsOfSmallAndLargeMatrices) {
    struct Case {
        const char* name;
        M matrix;
        float expected;
    };
    // Sizes up to 3 take the diagonal method, 4 and above the pivoted one. Expanding the 4x4
    // general case down column 0 gives 4 * 39 + 3 * 37 - 2 * 47 = 173. The 5x5 cycle has column
    // order 1, 2, 3, 4, 0 with 4 inversions, so its sign is +1.
    const std::vector<Case> cases = {
        {"1x1", M{{7}}, 7.0f},
        {"2x2", M{{2, 3}, {1, 4}}, 5.0f},
        {"3x3", M{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, -3.0f},
        {"3x3 singular", M{{1, 2, 3}, {2, 4, 6}, {7, 8, 9}}, 0.0f},
        {"4x4 identity", M{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1.0f},
        // Zero on the first pivot: elimination without row exchange would
        // divide by zero. One swap of rows 0 and 1, one of 2 and 3: +1.
        {"4x4 even permutation", M{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}, 1.0f},
        {"4x4 odd permutation", M{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, -1.0f},
        {"5x5 cycle", M{{0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}}, 1.0f},
        {"4x4 general", M{{4, 3, 2, 1}, {0, 1, 5, 2}, {3, 0, 1, 4}, {2, 2, 0, 3}}, 173.0f},
        {"4x4 singular", M{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {1, 0, 1, 0}}, 0.0f},
        {"empty", M{}, 0.0f},
    };
    for (const Case& c : cases) {
        const float det = MatrixEx::Determinant(c.matrix);
        EXPECT_FALSE(std::isnan(det)) << c.name;
        EXPECT_NEAR(det, c.expected, 1e-3f) << c.name;
    }
}

TEST(MatrixExTest, UpperTriangularKeepsItsUnpivotedContract) {
    const M permutation{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // A zero first pivot gives NaN or an infinity here, not an error, and
    // not a value that looks right.
    const float det = MatrixEx::UpperTriangularDeterminant(permutation);
    // The factor for row 1 is 1 / 0, an infinity, and infinity * 0 in column 0 is already NaN, so
    // the damage spreads through the later rows.
    EXPECT_TRUE(std::isnan(det) || std::isinf(det)) << det;

    const M a{{2, 1, 1}, {4, 3, 3}, {8, 7, 9}};
    const M upper = MatrixEx::UpperTriangular(a);
    // Row 0 is removed 2 and 4 times, leaving (0, 1, 1) and (0, 3, 5); then row 1 is removed 3
    // times, leaving (0, 0, 2). The factors are whole numbers, so exact equality holds.
    EXPECT_EQ(upper, (M{{2, 1, 1}, {0, 1, 1}, {0, 0, 2}}));
    EXPECT_EQ(a, (M{{2, 1, 1}, {4, 3, 3}, {8, 7, 9}})) << "the input is not changed";
    EXPECT_FLOAT_EQ(MatrixEx::UpperTriangularDeterminant(a), 4.0f);
    EXPECT_FLOAT_EQ(MatrixEx::UpperTriangularDeterminant(M{{-3}}), -3.0f);
}

TEST(MatrixExTest, InversionNumbers) {
    const std::vector<int> ints{3, 1, 2};
    const std::vector<float> sorted{1.0f, 2.0f, 2.0f, 5.0f};
    const std::vector<int> reversed{4, 3, 2, 1};
    // The pairs are (3, 1) and (3, 2).
    EXPECT_EQ(MatrixEx::InversionNumber(std::span<const int>(ints)), 2);
    // The repeated 2 shows that equal neighbours are not an inversion.
    EXPECT_EQ(MatrixEx::InversionNumber(std::span<const float>(sorted)), 0);
    // Fully reversed input counts every pair: 4 * 3 / 2 = 6.
    EXPECT_EQ(MatrixEx::InversionNumber(std::span<const int>(reversed)), 6);
}

TEST(MatrixExTest, TransposeAndSizes) {
    const M a{{1, 2, 3}, {4, 5, 6}};
    const M t = MatrixEx::TransposedMatrix(a);
    EXPECT_EQ(MatrixEx::GetRowCount(t), 3);
    EXPECT_EQ(MatrixEx::GetColumnCount(t), 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(t(i, j), a(j, i));
}

TEST(MatrixExTest, GetLogAndGetColumnTexts) {
    EXPECT_EQ(MatrixEx::GetLog(M{{1, 2}, {3, 4}}), "[1,2]\n[3,4]\n");
    EXPECT_EQ(MatrixEx::GetLog(M{{0.5f, -1.25f}}), "[0.5,-1.25]\n");

    ::testing::internal::CaptureStdout();
    const std::vector<float> column = MatrixEx::GetColumn(M{{1, 2}, {3, 4}, {5.5f, 6}}, 0);
    // The leading line end is the empty line GetColumn writes before the elements.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n1\n3\n5.5\n");
    EXPECT_EQ(column, (std::vector<float>{1, 3, 5.5f}));
}

TEST(MatrixExTest, MultiplyComputesAndReports) {
    const M a{{1, 2, 3}, {4, 5, 6}};
    const M b{{1}, {0}, {2}};
    ::testing::internal::CaptureStdout();
    const M product = MatrixEx::Multiply(a, b);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(product, (M{{7}, {16}}));
    // The size line puts columns first, so the 2x1 product reads 1x2. With a single result column
    // no separator appears between elements.
    EXPECT_EQ(report,
              "新矩阵大小:1x2\n"
              "[1,2,3]\n[4,5,6]\n\n"
              "[1]\n[0]\n[2]\n\n"
              "(1 * 1) + (2 * 0) + (3 * 2)\n(4 * 1) + (5 * 0) + (6 * 2)\n");

    ::testing::internal::CaptureStdout();
    // Two result columns bring in the separator that the single-column product above can't show.
    MatrixEx::Multiply(M{{1, 2}}, M{{3, 4}, {5, 6}});
    const std::string row = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(row.find("(1 * 3) + (2 * 5) _______ (1 * 4) + (2 * 6)"), std::string::npos) << row;
}

TEST(MatrixExTest, ShapesThatDoNotFitAreProgrammingErrors) {
    EXPECT_THROW(MatrixEx::Determinant(M{{1, 2, 3}, {4, 5, 6}}), engine::ProgrammingError);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(MatrixEx::Multiply(M{{1, 2}}, M{{1, 2}}), engine::ProgrammingError);
    // The valid columns are 0 and 1, so 2 is the first index past the end.
    EXPECT_THROW(MatrixEx::GetColumn(M{{1, 2}}, 2), engine::ProgrammingError);
    ::testing::internal::GetCapturedStdout();
    // Rows of unequal length are refused on construction. The extra parentheses keep the
    // preprocessor from splitting the macro argument at the commas inside the braces.
    EXPECT_THROW((M{{1, 2}, {3}}), engine::ProgrammingError);
    EXPECT_THROW(M(1, 1)(1, 0), engine::ProgrammingError);
}

}  // namespace
}  // namespace VyrGame
