/*
 * Runs tables of texts through ParseInt and ParseFloat and compares each result with the expected
 * number or with no value. NaN is checked apart from the table because it never equals itself.
 */
#include "framework_data/config/invariant_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace VyrGame {
namespace {

struct IntCase {
    std::string text;
    // No value means that the text must be rejected.
    std::optional<int> value;
};

TEST(InvariantNumberTest, WholeNumbers) {
    // The 32-bit limits are tested from both sides: 2147483647 is read, one more is refused.
    // Commas, fractions and exponents fail here, though ParseFloat takes them.
    const std::vector<IntCase> cases = {
        {"12", 12},
        {" 12 ", 12},
        {"\t12\r\n", 12},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"- 5", std::nullopt},
        {"5-", std::nullopt},
        {"1 2", std::nullopt},
        {"x", std::nullopt},
    };
    // The brackets make leading and trailing white space visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(InvariantNumber::ParseInt(c.text), c.value) << "[" << c.text << "]";
}

struct FloatCase {
    std::string text;
    std::optional<float> value;
};

TEST(InvariantNumberTest, SinglePrecisionNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    // 1e50 is too large for a float but fits a double, so it becomes infinite when narrowed; 1e400
    // exceeds even a double, and there the exponent's sign picks infinity or, for 1e-400, zero.
    // "1.5,2" fails because commas are skipped only before the point, and "1e" because an exponent
    // without digits is left unread.
    const std::vector<FloatCase> cases = {
        {"1.2", 1.2f},
        {" 1.5 ", 1.5f},
        {"-0.5", -0.5f},
        {"+2", 2.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1E-2", 0.01f},
        {"2.5e+1", 25.0f},
        // Commas group digits once a digit has been read, before the point.
        {"1,5", 15.0f},
        {"1,000.25", 1000.25f},
        {"1,,5", 15.0f},
        {"1,.5", 1.5f},
        {",5", std::nullopt},
        {"1.5,2", std::nullopt},
        {"Infinity", inf},
        {"-infinity", -inf},
        {" +INFINITY ", inf},
        {"inf", std::nullopt},
        {"1e50", inf},
        {"-1e50", -inf},
        {"1e-50", 0.0f},
        {"1e400", inf},
        {"1e-400", 0.0f},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InvariantNumber::ParseFloat(c.text), c.value) << "[" << c.text << "]";
    auto nan = InvariantNumber::ParseFloat(" NaN ");
    // Stops the test here when there is no value, since the next line dereferences it.
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

}  // namespace
}  // namespace VyrGame
