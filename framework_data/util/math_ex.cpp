/*
 * Computes sums, averages, population variance and covariance, a factorial and a wrapped index.
 * The covariance forms split their input into x and y lists and pass them down to one overload
 * that multiplies the deviations; the matrix forms do this once per entry. Integer steps that
 * could overflow an int go through unsigned or 64-bit values.
 */
#include "framework_data/util/math_ex.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework_data/util/console_out.h"
#include "framework_data/util/matrix_ex.h"

namespace VyrGame {

namespace {

using console_out::Text;
using console_out::WriteLine;

}  // namespace

float MathEx::Summation(std::span<const float> nums) {
    float sum = 0.0f;
    for (float v : nums) sum += v;
    return sum;
}

int MathEx::Summation(std::span<const int> nums) {
    // Unsigned addition wraps by definition, where signed overflow would be undefined: INT_MAX + 1
    // comes out as INT_MIN.
    std::uint32_t sum = 0;
    for (int v : nums) sum += static_cast<std::uint32_t>(v);
    return static_cast<int>(sum);
}

float MathEx::Average(std::span<const float> nums) {
    // The count is cast to float, so an empty list gives 0 / 0 as NaN, not an integer division by
    // zero.
    return Summation(nums) / static_cast<float>(nums.size());
}

float MathEx::Variance(std::span<const float> nums) {
    const float average = Average(nums);
    WriteLine("平均数:" + Text(average));
    float sum = 0.0f;
    for (float v : nums) {
        // Squared in double, then rounded to float once, so the printed value is exactly the one
        // added to the sum.
        const double deviation = static_cast<double>(average) - static_cast<double>(v);
        const float squared = static_cast<float>(deviation * deviation);
        WriteLine(Text(v) + ": " + Text(squared));
        sum += squared;
    }
    const float variance = sum / static_cast<float>(nums.size());
    WriteLine("总和: " + Text(sum));
    WriteLine("方差: " + Text(variance));
    return variance;
}

float MathEx::StandardDeviation(std::span<const float> nums) {
    return std::sqrt(Variance(nums));
}

float MathEx::Covariance(float numsCount, std::span<const float> xNumber, std::span<const float> yNumber,
                         float xAverage, float yAverage) {
    float sum = 0.0f;
    // Stops at the smallest of the count and the two list lengths, but the division below still
    // uses numsCount. Both factors are average minus value, so the signs agree with value minus
    // average.
    for (std::size_t i = 0; static_cast<float>(i) < numsCount && i < xNumber.size() && i < yNumber.size(); ++i)
        sum += (xAverage - xNumber[i]) * (yAverage - yNumber[i]);
    return sum / numsCount;
}

float MathEx::Covariance(float numsCount, std::span<const float> xNumber, std::span<const float> yNumber) {
    return Covariance(numsCount, xNumber, yNumber, Average(xNumber), Average(yNumber));
}

float MathEx::Covariance(std::span<const Vec2> nums) {
    std::vector<float> xs;
    std::vector<float> ys;
    xs.reserve(nums.size());
    ys.reserve(nums.size());
    for (const Vec2& v : nums) {
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    return Covariance(static_cast<float>(nums.size()), xs, ys);
}

namespace {

Array2D<float> Matrix2(float xx, float xy, float yx, float yy) {
    return Array2D<float>{{xx, xy}, {yx, yy}};
}

}  // namespace

Array2D<float> MathEx::CovarianceMatrix(std::span<const Vec2> nums) {
    std::vector<float> xs;
    std::vector<float> ys;
    for (const Vec2& v : nums) {
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    const float count = static_cast<float>(nums.size());
    // The off-diagonal entries multiply the same deviations in swapped order, so the matrix is
    // symmetric.
    return Matrix2(Covariance(count, xs, xs), Covariance(count, xs, ys), Covariance(count, ys, xs),
                   Covariance(count, ys, ys));
}

Array2D<float> MathEx::CovarianceMatrix(const Array2D<float>& nums) {
    // Column 0 is read before column 1, which fixes the order of the text GetColumn writes.
    const std::vector<float> xs = MatrixEx::GetColumn(nums, 0);
    const std::vector<float> ys = MatrixEx::GetColumn(nums, 1);
    const float count = static_cast<float>(nums.rows());
    return Matrix2(Covariance(count, xs, xs), Covariance(count, xs, ys), Covariance(count, ys, xs),
                   Covariance(count, ys, ys));
}

int MathEx::Factorial(int num) {
    if (num <= 1) return 1;
    std::uint32_t result = 1;
    // 13! is 6227020800; less 2^32 that leaves 1932053504.
    for (int i = 2; i <= num; ++i) result *= static_cast<std::uint32_t>(i);
    return static_cast<int>(result);
}

int MathEx::LoopIndex(int i, int max) {
    if (max <= 0) return 0;
    // The same result as adding or subtracting max repeatedly, without the
    // loop (and without overflow near the int limits).
    long long r = static_cast<long long>(i) % max;
    // The remainder takes the sign of i: -1 % 4 is -1, and adding 4 gives 3. For -8 it is 0 and
    // stays 0.
    if (r < 0) r += max;
    return static_cast<int>(r);
}

}  // namespace VyrGame
