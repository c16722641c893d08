/*
 * Pins down the tolerance of colour equality, the clamping of blends, the conversion between float
 * and byte channels and the text form. The expected values sit close to the limits, so a change of
 * tolerance or rounding rule shows up here. Color comparisons inside the checks use the
 * approximate operator, while the Color8 ones are exact.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, EqualityUsesTheSquaredDistance) {
    const Color c(0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(c, Color(0.2f + 5e-6f, 0.4f, 0.6f, 1.0f));  // 2.5e-11 < 1e-10
    EXPECT_NE(c, Color(0.2f + 2e-5f, 0.4f, 0.6f, 1.0f));  // 4e-10
    // Alpha counts in the comparison, even with equal r, g and b.
    EXPECT_NE(c, c.WithAlpha(0.0f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Sums are not clamped, so the two alphas of 1 add up to 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
}

TEST(Color, LerpClampsTAndUnclampedExtrapolates) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
}

TEST(Color, EightBitConversionClampsAndRounds) {
    struct Case {
        float channel;
        std::uint8_t byte;
    };
    // 0.5 is the tie case: 127.5 rounds to the even 128. The values -0.5 and 2 check the clamp at
    // both ends.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {-0.5f, 0}, {2.0f, 255}, {0.5f, 128}, {0.2f, 51}, {1.0f / 255, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Color8(Color(c.channel, 0, 0, 1)).r, c.byte) << c.channel;
    }
    const Color8 c8(10, 20, 30, 40);
    EXPECT_EQ(Color8(c8.ToColor()), c8);  // exact round trip for every byte value
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        ASSERT_EQ(Color8(Color8(b, b, b, b).ToColor()), Color8(b, b, b, b));
    }
    // Alpha shows the truncation: 255 * 0.5 = 127.5 gives 127, where the rounding conversion would
    // give 128.
    EXPECT_EQ(Color8::Lerp(Color8(0, 0, 0, 0), Color8(200, 100, 50, 255), 0.5f), Color8(100, 50, 25, 127));
}

TEST(Color, TextForm) { EXPECT_EQ(Color(1, 0.5f, 0, 1).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)"); }

}  // namespace
}  // namespace engine
