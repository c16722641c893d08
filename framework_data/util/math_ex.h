#pragma once
// MathEx: statistics over value lists (sum, average, population variance,
// standard deviation, covariance and the 2x2 covariance matrix), an integer
// factorial and an index wrap. Variance (and so StandardDeviation) and the
// matrix form of CovarianceMatrix write a report to standard output (not the
// engine log) as they work; numbers there use the invariant float text.

#include <span>

#include "framework_data/util/array2d.h"

namespace VyrGame {

class MathEx {
  public:
    MathEx() = delete;

    struct Vec2 {
        float x = 0.0f;
        float y = 0.0f;
        Vec2() = default;
        Vec2(float x_, float y_) : x(x_), y(y_) {}
    };

    // The sum in order; the integer sum wraps on overflow.
    static float Summation(std::span<const float> nums);
    static int Summation(std::span<const int> nums);
    // Sum over count; NaN for no values.
    static float Average(std::span<const float> nums);
    // The mean of the squared deviations from the average. Writes
    // "平均数:<average>", then "<element>: <squared deviation>" per element,
    // then "总和: <sum>" and "方差: <variance>".
    static float Variance(std::span<const float> nums);
    // The square root of Variance (with its report).
    static float StandardDeviation(std::span<const float> nums);
    // Population covariance of the x and the y values.
    static float Covariance(std::span<const Vec2> nums);
    // [cov(x, x), cov(x, y); cov(y, x), cov(y, y)].
    static Array2D<float> CovarianceMatrix(std::span<const Vec2> nums);
    // The same with x = column 0 and y = column 1 (read with
    // MatrixEx::GetColumn, so with its output) and the row count as count.
    static Array2D<float> CovarianceMatrix(const Array2D<float>& nums);

    // 1 for 1 or less; else 2 x 3 x ... x num in 32-bit arithmetic (wraps
    // above 12!).
    static int Factorial(int num);
    // 0 when max is 0 or less; else i wrapped into [0, max).
    static int LoopIndex(int i, int max);

  private:
    static float Covariance(float numsCount, std::span<const float> xNumber, std::span<const float> yNumber,
                            float xAverage, float yAverage);
    static float Covariance(float numsCount, std::span<const float> xNumber, std::span<const float> yNumber);
};

}  // namespace VyrGame
