/*
 * Checks the curves through their end points, a few worked values and the fallback for unknown
 * methods. The first test sweeps the enum by number, the second compares single points on a range
 * of 10 to 110, and the last covers the callable form and the interpolation helpers.
 */
#include "compliance/ui/anti_tween_math.h"

#include <gtest/gtest.h>

namespace {

TEST(AntiTweenMathTest, EveryEaseStartsAndEndsInPlace) {
    // The bound is the last enum value; a member added after it is not covered until this is
    // raised.
    for (int m = 0; m <= 31; ++m) {
        const auto method = static_cast<AntiEaseMethod>(m);
        if (method == AntiEaseMethod::easeInExpo || method == AntiEaseMethod::easeOutExpo ||
            method == AntiEaseMethod::easeInOutExpo) {
            continue;  // exponential eases come within 1/1024 of the ends
        }
        // A start other than 0 also catches a curve that forgets to add the offset.
        EXPECT_NEAR(AntiTweenMath::Evaluate(method, 2.0f, 6.0f, 0.0f), 2.0f, 1e-4f) << m;
        EXPECT_NEAR(AntiTweenMath::Evaluate(method, 2.0f, 6.0f, 1.0f), 6.0f, 1e-4f) << m;
    }
}

TEST(AntiTweenMathTest, ShapesOfChosenEases) {
    struct Case {
        AntiEaseMethod method;
        float value;
        float expected;
    };
    // With a distance of 100 the results read as percentages plus 10: easeInQuad at 0.5 is 25 +
    // 10. The bounce case sits on the border of the first two arcs, where both give the end value.
    const Case cases[] = {
        {AntiEaseMethod::easeInExpo, 0.0f, 10.0f + 100.0f / 1024.0f},
        {AntiEaseMethod::easeInQuad, 0.5f, 35.0f},
        {AntiEaseMethod::easeOutQuad, 0.5f, 85.0f},
        {AntiEaseMethod::easeInOutCubic, 0.5f, 60.0f},
        {AntiEaseMethod::linear, 1.5f, 110.0f},   // clamped
        {AntiEaseMethod::easeOutBounce, 1.0f / 2.75f, 110.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AntiTweenMath::Evaluate(c.method, 10.0f, 110.0f, c.value), c.expected, 1e-3f) << static_cast<int>(c.method);
    // Back overshoots past the end before settling.
    EXPECT_GT(AntiTweenMath::Evaluate(AntiEaseMethod::easeOutBack, 0.0f, 1.0f, 0.6f), 1.0f);
}

TEST(AntiTweenMathTest, AnUnknownMethodFallsBackToLinear) {
    // The cast is well defined because a scoped enum has int as its underlying type, so 40 is a
    // legal value without a member.
    auto fn = AntiTweenMath::GetEasingFunction(static_cast<AntiEaseMethod>(40));
    ASSERT_TRUE(fn);
    EXPECT_FLOAT_EQ(fn(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(AntiTweenMath::GetValueFromFactor(0.0f, 10.0f, 1.5f), 15.0f);
    // The short way from 350 to 10 is 20 degrees, and the result stays unwrapped at 360 instead of
    // becoming 0.
    EXPECT_FLOAT_EQ(AntiTweenMath::clerp(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(AntiTweenMath::punch(1.0f, 0.0f), 0.0f);
}

}  // namespace
