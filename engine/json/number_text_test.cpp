/*
 * Pins the exact texts that number formatting gives and the exact inputs that parsing takes or
 * refuses. Tables pair an input with a literal expected result, and one loop per table calls the
 * function and names the failing row. Formatting and parsing are also chained, so a text written
 * by one must be read by the other: exactly for shortest text, within a tolerance for store text.
 * The tests share only constants and row types, so they can run in any order.
 */
#include "engine/json/number_text.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine::json {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN compares unequal even to itself, so rows with it can check the written text, but a parsed
// NaN needs std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FloatCase {
    float value;
    const char* text;
};

// The precision of 7 decides the notation: 1234567 has decimal exponent 6 and stays fixed, while
// 12345678 has exponent 7 and becomes 1.234568E+07. Both zeros return "0" before to_chars is
// reached, which would otherwise keep the minus sign of -0.
TEST(NumberText, FloatStoreTextUsesSevenSignificantDigitsInGeneralFormat) {
    const FloatCase cases[] = {
        {0.5f, "0.5"},
        {1.0f, "1"},
        {100.0f, "100"},
        {-2.25f, "-2.25"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},  // rounded, not cut
        {0.1f, "0.1"},               // no float noise
        {123.45678f, "123.4568"},
        {1234567.0f, "1234567"},     // seven digits still fixed
        {1234567.5f, "1234568"},     // half rounds to even at the 7th digit
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {9999999.0f, "9999999"},
        {0.0001f, "0.0001"},  // exponent -4 stays fixed
        {0.00001f, "1E-05"},  // exponent -5 switches, two exponent digits
        {0.000012345678f, "1.234568E-05"},
        {3.4e38f, "3.4E+38"},
        {1.401298e-45f, "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToText(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberText, ShortestTextRoundTripsAndMarksWholeValues) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-3.0f, "-3.0"},
        {1.0f / 3.0f, "0.33333334"},  // nine digits where seven would not read back
        {0.0001f, "0.0001"},
        {10000000.0f, "10000000.0"},
        {1e-8f, "1e-08"},
        {kNaN, "NaN"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        const std::string text = FloatToShortestText(c.value);
        EXPECT_EQ(text, c.text);
        // Non-finite rows check the text alone, since a NaN read back would fail the equality even
        // when parsed correctly.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(ParseFloat(text), c.value) << text;
        }
    }
    EXPECT_EQ(DoubleToShortestText(0.1), "0.1");
    // 1e21 is the excluded upper end of the fixed range, so it takes exponent form, and its 'e'
    // keeps MarkWhole from adding ".0".
    EXPECT_EQ(DoubleToShortestText(1e21), "1e+21");
    EXPECT_EQ(DoubleToShortestText(2.0), "2.0");
}

TEST(NumberText, StoreTextReadsBackWithinSevenDigits) {
    for (float v : {0.5f, 1.0f / 3.0f, 12345678.0f, 1e-5f, -98.76543f, 3.4e38f}) {
        const auto back = ParseFloat(FloatToText(v));
        ASSERT_TRUE(back.has_value()) << v;
        // Rounding to seven digits moves a value by at most about 5e-7 of its size, so 1e-6 leaves
        // room. For example, 12345678 reads back as 12345680, off by 2 where about 12 is allowed.
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6f) << v;
    }
    EXPECT_TRUE(std::isnan(*ParseFloat(FloatToText(kNaN))));
    EXPECT_EQ(ParseFloat(FloatToText(-kInf)), -kInf);
}

TEST(NumberText, IntegerTexts) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(UIntToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

struct IntParseCase {
    const char* text;
    // An empty optional means that the parse must fail; it never equals a parsed 0.
    std::optional<int> value;
};

// A number must use up the whole trimmed text: "1.5" and "0x10" each begin with a valid integer,
// but from_chars stops before the end. "+-1" is refused earlier, because dropping the plus would
// leave a valid "-1".
TEST(NumberText, ParseIntTrimsSpaceAndPlusAndRejectsEverythingElse) {
    const IntParseCase cases[] = {
        {"42", 42},
        {"-7", -7},
        {"  15  ", 15},
        {"\t8\r\n", 8},
        {"+3", 3},
        {" +3 ", 3},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},  // overflow fails, never wraps or saturates
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"++1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.value) << "text \"" << c.text << "\"";
    }
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
}

struct FloatParseCase {
    const char* text;
    std::optional<float> value;
};

TEST(NumberText, ParseFloatAcceptsInvariantFormsOnly) {
    const FloatParseCase cases[] = {
        {"0.5", 0.5f},
        {" 0.5 ", 0.5f},
        {"+0.5", 0.5f},
        {"-1.25", -1.25f},
        {"1E-05", 1e-5f},
        {"1.234568E+07", 12345680.0f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"100", 100.0f},
        {"Infinity", kInf},
        {"-Infinity", -kInf},
        {"1e39", std::nullopt},   // beyond float: fails instead of becoming infinite
        {"1e-50", std::nullopt},  // below float: fails instead of becoming zero
        {"0,5", std::nullopt},    // no locale decimal comma
        {"1.5f", std::nullopt},
        {"", std::nullopt},
        {"+-2", std::nullopt},
        {"0x1p3", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFloat(c.text), c.value) << "text \"" << c.text << "\"";
    }
    // NaN stays out of the table because comparing two optionals that hold NaN gives false.
    const auto nan = ParseFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_EQ(ParseDouble("0.1"), 0.1);
}

TEST(NumberText, TrimRemovesOnlyAsciiWhiteSpaceAtTheEnds) {
    EXPECT_EQ(TrimAsciiSpace(" \t a b \n"), "a b");
    // The literal is split because a hex escape takes every hex digit that follows, so "1" would
    // become part of \xA0.
    EXPECT_EQ(TrimAsciiSpace("\xC2\xA0" "1"), "\xC2\xA0" "1");  // no-break space is not ASCII
    EXPECT_EQ(ParseInt("\xC2\xA0" "1"), std::nullopt);
}

TEST(NumberText, FixedTextHasTheAskedDecimalsForEveryValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Values are held as double for both widths; asFloat picks the function, and the value is
    // narrowed to float before the call.
    struct Case {
        double value;
        int digits;
        bool asFloat;
        const char* text;
    };
    const Case cases[] = {
        {1.5, 2, true, "1.50"},
        {-0.001, 2, true, "-0.00"},
        {0.125, 2, false, "0.12"},  // exact binary halves round to even
        {2.5, 0, true, "2"},
        {2.5, -3, true, "2"},  // a negative count means no decimals
        {0.70710678, 5, true, "0.70711"},
        {12.3456, 3, false, "12.346"},
        {std::nan(""), 2, true, "nan"},
        {inf, 2, true, "inf"},
        {-inf, 3, false, "-inf"},
    };
    for (const Case& c : cases) {
        const std::string text = c.asFloat ? FloatToFixedText(static_cast<float>(c.value), c.digits)
                                           : DoubleToFixedText(c.value, c.digits);
        EXPECT_EQ(text, c.text) << c.value << " with " << c.digits;
    }

    // The largest values are written whole, not cut at a fixed buffer size.
    const std::string big = DoubleToFixedText(-std::numeric_limits<double>::max(), 3);
    // One sign, 309 integer digits, then the point and three decimals make 314 characters. Fixed
    // reserves 308 + 3 + 4 = 315, so the text fits.
    EXPECT_EQ(big.size(), 1u + 309u + 4u);
    EXPECT_EQ(big.substr(0, 5), "-1797");
    EXPECT_EQ(big.substr(big.size() - 4), ".000");
    const std::string bigFloat = FloatToFixedText(std::numeric_limits<float>::max(), 2);
    EXPECT_EQ(bigFloat, "340282346638528859811704183484516925440.00");
}

}  // namespace
}  // namespace engine::json
