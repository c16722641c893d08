/*
 * Checks the arithmetic helpers by calling them with fixed inputs and comparing the results with
 * values worked out by hand. Exact results use equality, while spring and colour results get a
 * tolerance for float error or byte rounding. The pure helpers need no set-up, so their tests can
 * run in any order. The DPI test differs because it changes process-wide screen and platform
 * settings, and it must put them back before it ends.
 */
#include "framework/tool/vyr_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace VyrGame {
namespace {

TEST(VyrMathTest, IndexAndAngleWrapping) {
    struct IntCase {
        int got, expected;
        const char* what;
    };
    const IntCase ints[] = {
        {VyrMath::ClampIndex(5, 3), 2, "clamp above"},     {VyrMath::ClampIndex(-1, 3), 0, "clamp below"},
        {VyrMath::ClampIndex(1, 3), 1, "clamp inside"},    {VyrMath::RepeatIndex(-1, 3), 2, "repeat negative"},
        {VyrMath::RepeatIndex(7, 3), 1, "repeat above"},   {VyrMath::RepeatIndex(4, 0), 0, "repeat empty"},
        {VyrMath::RepeatIndex(-7, 3), 2, "repeat far negative"},
    };
    // EXPECT failures don't stop the loop, so one run reports each bad row, identified by its
    // label.
    for (const auto& c : ints) EXPECT_EQ(c.got, c.expected) << c.what;

    struct FloatCase {
        float got, expected;
        const char* what;
    };
    // RotateTowards takes the short way round: 350 to 10 is -340, which wraps to +20. A limit of 5
    // gives 355; a limit of 30 allows the whole 20 and gives 370.
    const FloatCase floats[] = {
        {VyrMath::WrapAngle(190.0f), -170.0f, "wrap 190"},
        {VyrMath::WrapAngle(180.0f), 180.0f, "180 stays"},
        {VyrMath::WrapAngle(-540.0f), -180.0f, "wrap -540"},
        {VyrMath::Wrap01(-0.25f), 0.75f, "wrap01"},
        {VyrMath::RotateTowards(350.0f, 10.0f, 5.0f), 355.0f, "limited turn"},
        {VyrMath::RotateTowards(350.0f, 10.0f, 30.0f), 370.0f, "not wrapped afterwards"},
        {VyrMath::Lerp(2.0f, 4.0f, 1.5f), 5.0f, "lerp unclamped"},
    };
    for (const auto& c : floats) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
    // Adding or subtracting 360 leaves infinity unchanged, so a plain wrapping loop would never
    // end.
    EXPECT_TRUE(std::isinf(VyrMath::WrapAngle(INFINITY))) << "an infinite angle returns instead of looping";
}

TEST(VyrMathTest, HexBinaryAndColour) {
    EXPECT_EQ(VyrMath::HexToDecimal('c'), 12);
    EXPECT_EQ(VyrMath::HexToDecimal('7'), 7);
    // A character that is no hex digit counts as 15, just as a number above 15 becomes 'F' below.
    EXPECT_EQ(VyrMath::HexToDecimal('g'), 15);
    EXPECT_EQ(VyrMath::HexToDecimal('F'), 15);
    EXPECT_EQ(VyrMath::DecimalToHexChar(20), 'F');
    EXPECT_EQ(VyrMath::DecimalToHexChar(11), 'B');
    EXPECT_EQ(VyrMath::DecimalToHexChar(3), '3');
    // 427 is 0x1AB; only the low eight bits are kept.
    EXPECT_EQ(VyrMath::DecimalToHex8(427), "AB");
    EXPECT_EQ(VyrMath::DecimalToHex24(0x1234567), "234567");
    EXPECT_EQ(VyrMath::DecimalToHex32(-1), "FFFFFFFF");
    // A space goes in when eight bits remain, so a width of exactly 8 starts with one.
    EXPECT_EQ(VyrMath::IntToBinary(5, 10), "00 00000101");
    EXPECT_EQ(VyrMath::IntToBinary(5, 8), " 00000101");
    EXPECT_EQ(VyrMath::IntToBinary(5, 0), "");

    // All four bytes are 255, which as a signed int is -1.
    EXPECT_EQ(VyrMath::ColorToInt(engine::Color::white()), -1);
    const engine::Color c(0.2f, 0.4f, 0.6f, 0.8f);
    const engine::Color back = VyrMath::IntToColor(VyrMath::ColorToInt(c));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], c[i], 1.0f / 255.0f) << "channel " << i;
    // Alpha is the low byte: 0x80 is 128, and 128/255 is about 0.502, within the tolerance.
    const engine::Color hex = VyrMath::HexToColor(0xFF000080u);
    EXPECT_FLOAT_EQ(hex.r, 1.0f * 255 * 0.003921569f);
    EXPECT_FLOAT_EQ(hex.g, 0.0f);
    EXPECT_NEAR(hex.a, 0.5f, 0.003f);
}

TEST(VyrMathTest, PixelRectanglesRoundTrip) {
    // The y axis flips: the top 32 of 64 rows start at 1 - 32/64 = 0.5 from the bottom.
    const engine::Rect tex = VyrMath::ConvertToTexCoords({0, 0, 64, 32}, 128, 64);
    EXPECT_EQ(tex, engine::Rect(0, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(VyrMath::ConvertToPixels(tex, 128, 64, true), engine::Rect(0, 0, 64, 32));
    EXPECT_EQ(VyrMath::ConvertToTexCoords({1, 2, 3, 4}, 0, 64), engine::Rect(1, 2, 3, 4)) << "zero size unchanged";
    EXPECT_EQ(VyrMath::MakePixelPerfect(engine::Rect(0.4f, 1.5f, 2.0f, 1.0f)), engine::Rect(0, 2, 2, 0))
        << "edges 0.4, 1.5, 2.4, 2.5 round to 0, 2, 2, 2 (halves to even)";
    EXPECT_EQ(VyrMath::ConstrainRect({-2, 0}, {1, 1}, {0, 0}, {4, 4}), engine::Vector2(2, 0));
    // The rectangle is 6 wide and the area 4, so the area grows by the difference of 2 on both
    // sides and no shift is needed.
    EXPECT_EQ(VyrMath::ConstrainRect({-1, 0}, {5, 1}, {0, 0}, {4, 4}), engine::Vector2(0, 0))
        << "the area widens to -2..6 first";
    EXPECT_EQ(VyrMath::ConstrainRect({3, 3}, {5, 5}, {0, 0}, {4, 4}), engine::Vector2(-1, -1));
}

TEST(VyrMathTest, SpringSteps) {
    EXPECT_FLOAT_EQ(VyrMath::SpringLerp(10.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(VyrMath::SpringLerp(10.0f, 5.0f), VyrMath::SpringLerp(10.0f, 1.0f)) << "capped at one second";
    // Each step covers a tenth of what remains: 1 - 0.9 * 0.9 = 0.19.
    EXPECT_NEAR(VyrMath::SpringLerp(100.0f, 0.002f), 0.19f, 1e-6f) << "two steps of 0.1";
    EXPECT_FLOAT_EQ(VyrMath::SpringLerp(2000.0f, 0.001f), 1.0f) << "strength clamps to one step";
    EXPECT_NEAR(VyrMath::SpringLerp(0.0f, 10.0f, 100.0f, 0.002f), 1.9f, 1e-5f);
    const engine::Vector3 v = VyrMath::SpringLerp(engine::Vector3(0, 0, 0), engine::Vector3(10, -10, 0), 100.0f, 0.002f);
    EXPECT_NEAR(v.x, 1.9f, 1e-5f);
    EXPECT_NEAR(v.y, -1.9f, 1e-5f);

    engine::Vector3 velocity(1, 0, 0);
    // Velocity is changed in place, so it is read only after this call. One step at 500 halves it,
    // and the distance is the integral of that decay, hence the logarithm.
    const engine::Vector3 covered = VyrMath::SpringDampen(velocity, 500.0f, 0.001f);
    EXPECT_NEAR(velocity.x, 0.5f, 1e-6f);
    EXPECT_NEAR(covered.x, (0.5f - 1.0f) / std::log(0.5f) * 0.06f, 1e-6f);
}

TEST(VyrMathTest, DistanceToRectangle) {
    const engine::Vector2 square[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_FLOAT_EQ(VyrMath::DistanceToRectangle(square, {5, 5}), 0.0f);
    EXPECT_FLOAT_EQ(VyrMath::DistanceToRectangle(square, {13, 5}), 3.0f);
    // The offset from corner (10, 10) is (3, 4), so the distance is 5.
    EXPECT_FLOAT_EQ(VyrMath::DistanceToRectangle(square, {13, 14}), 5.0f) << "nearest is the corner";
}

TEST(VyrMathTest, AdjustByDpi) {
    engine::Screen::ResetForTests();
    engine::Screen::SetDpi(96.0f);
    EXPECT_EQ(VyrMath::AdjustByDPI(100.0f), 100);
    EXPECT_EQ(VyrMath::AdjustByDPI(101.0f), 102) << "an odd result is made even";
    // A DPI of 0 brings in the platform default, so the override decides the result: 100 * 96 /
    // 160 = 60 on mobile.
    engine::Screen::SetDpi(0.0f);
    engine::Application::OverrideDesktop(false);
    EXPECT_EQ(VyrMath::AdjustByDPI(100.0f), 60) << "mobile default of 160 dpi";
    engine::Application::OverrideDesktop(true);
    EXPECT_EQ(VyrMath::AdjustByDPI(100.0f), 100) << "desktop default of 96 dpi";
    // Both settings outlive the test; left in place, they would affect later tests in the same
    // process.
    engine::Application::ClearPlatformOverride();
    engine::Screen::ResetForTests();
}

TEST(VyrMathTest, PivotsRoundTrip) {
    // Relies on the enum values running from 0 to 8 without gaps; the round trip holds only if all
    // nine offsets differ.
    for (int i = 0; i <= 8; ++i) {
        const auto p = static_cast<VyrPivot>(i);
        EXPECT_EQ(VyrMath::GetPivot(VyrMath::GetPivotOffset(p)), p) << i;
    }
    EXPECT_EQ(VyrMath::GetPivotOffset(VyrPivot::TopRight), engine::Vector2(1, 1));
    EXPECT_EQ(VyrMath::GetPivotOffset(VyrPivot::Bottom), engine::Vector2(0.5f, 0));
    EXPECT_EQ(VyrMath::GetPivotOffset(static_cast<VyrPivot>(42)), engine::Vector2(0, 0));
    // An offset that matches no pivot gives Center, whereas an unknown pivot above gives (0, 0).
    EXPECT_EQ(VyrMath::GetPivot({0.3f, 0.9f}), VyrPivot::Center);
}

}  // namespace
}  // namespace VyrGame
