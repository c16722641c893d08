/*
 * Checks the easing functions from three sides: exact ends for every ease, hand-worked values
 * inside the range, and names that convert both ways. Two tests walk the whole enum by casting
 * integers, so they depend on its values being contiguous.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Follows the last enumerator; an ease added after InOutBounce would escape the loops below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        const std::string name(EaseName(e));
        // Compared with EXPECT_EQ, not a tolerance, since the ends are promised to be exact.
        EXPECT_EQ(EaseValue(e, 0.0), 0.0) << name;
        EXPECT_EQ(EaseValue(e, 1.0), 1.0) << name;
        // Outside [0, 1] and NaN read as the nearest end.
        EXPECT_EQ(EaseValue(e, -0.5), 0.0) << name;
        EXPECT_EQ(EaseValue(e, 1.5), 1.0) << name;
        EXPECT_EQ(EaseValue(e, std::nan("")), 0.0) << name;
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    const double pi = 3.14159265358979323846;
    // Expected values come from the closed formulas, not from EaseValue. OutQuad at 0.25, for
    // example, is 1 - 0.75 * 0.75 = 0.4375.
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::OutQuad, 0.25, 0.4375},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InQuart, 0.5, 0.0625},
        {Ease::OutQuart, 0.5, 0.9375},
        {Ease::InQuint, 0.5, 0.03125},
        {Ease::OutQuint, 0.5, 0.96875},
        {Ease::InSine, 0.5, 1.0 - std::cos(pi / 4.0)},
        {Ease::OutSine, 0.5, std::sin(pi / 4.0)},
        {Ease::InExpo, 0.5, 1.0 / 32.0},
        {Ease::OutExpo, 0.5, 1.0 - 1.0 / 32.0},
        {Ease::InCirc, 0.5, 1.0 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5, std::sqrt(0.75)},
        {Ease::InBack, 0.5, 0.125 * (2.70158) - 0.25 * 1.70158},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::InBounce, 0.5, 0.234375},
        // Elastic, period 0.3: at t = 0.7 the wave is at sin(-3.75 pi) = sin(pi / 4).
        {Ease::InElastic, 0.7, -std::pow(2.0, -3.0) * std::sin((0.7 - 1.0 - 0.075) * 2.0 * pi / 0.3)},
        {Ease::OutElastic, 0.3, 1.0 + std::pow(2.0, -3.0) * std::sin((0.3 - 0.075) * 2.0 * pi / 0.3)},
        // InOut forms pass the middle exactly and are the halves of In and Out.
        {Ease::InOutQuad, 0.5, 0.5},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InOutSine, 0.25, (1.0 - std::cos(pi / 4.0)) / 2.0},
        {Ease::InOutBounce, 0.5, 0.5},
        {Ease::InOutElastic, 0.5, 0.5},
        {Ease::InOutBack, 0.5, 0.5},
        {Ease::InOutExpo, 0.5, 0.5},
    };
    // The tolerance only absorbs rounding; the streamed name and t identify the failing row.
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-12) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackAndElasticOvershoot) {
    // In-back dips below 0 early; out-back and out-elastic pass above 1.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2), 0.0);
    // In-back at 0.2 is about -0.046, which mirrors to about 1.046 here.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8), 1.0);
    // The mirrored In value at 0.9 is -0.5 * 0.5 = -0.25, so this reads 1.25.
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1), 1.0);
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        ASSERT_FALSE(EaseName(e).empty());
        // Lookup returns the first match, so a name used twice would fail for the later ease.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    // Matching is case-sensitive.
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
