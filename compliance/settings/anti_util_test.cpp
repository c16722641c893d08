/*
 * Pins the identity helpers and the text formatter with literal inputs and results. ID numbers and
 * format strings run through case tables whose failures print the input. The age assertions fix
 * the local clock first, because ages are measured against today's date.
 */
#include "compliance/settings/anti_util.h"

#include <gtest/gtest.h>

#include "engine/core/programming_error.h"
#include "engine/platform/local_clock.h"

namespace {

TEST(AntiUtilTest, ChecksIdNumbers) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"11010119900101012X", true},   // check value 10 as upper-case X
        {"11010119900101012x", true},
        {"11010119900101013X", false},  // one digit changed
        {"110101201206150011", true},
        {"110101201206150012", false},  // wrong check digit
        {"990101199001010019", false},  // no such province (check digit right)
        {"110101199002300014", false},  // 30 February (check digit right)
        {"110101900101001", true},      // 15 characters, 1990-01-01
        {"110101901301001", false},     // month 13
        {"1101011990010100", false},    // 16 characters
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AntiUtil::CheckIDCard(c.id), c.valid) << c.id;
}

TEST(AntiUtilTest, BirthdayAgeAndSex) {
    EXPECT_EQ(AntiUtil::GetBrithdayFromIdCard("11010119900101012X"), "1990-01-01");
    EXPECT_EQ(AntiUtil::GetBrithdayFromIdCard("110101900101001"), "90-01-01");
    EXPECT_EQ(AntiUtil::GetBrithdayFromIdCard("1101011990010100"), "1900-01-01");
    engine::LocalClock::SetFixedLocal(2025, 2, 28);
    EXPECT_EQ(AntiUtil::GetAge("2008-02-29"), 16);  // birthday not yet reached in a non-leap year
    // 2025 - 2008 is 17, less one while the month and day are still ahead; one day later 29
    // February has passed and the same birthday gives 17.
    engine::LocalClock::SetFixedLocal(2025, 3, 1);
    EXPECT_EQ(AntiUtil::GetAge("2008-02-29"), 17);
    EXPECT_EQ(AntiUtil::GetAge("90-01-01"), 35);  // two-digit years are 19yy
    EXPECT_FALSE(AntiUtil::GetAge("not a date").has_value());
    // Today is 2025-03-01, so an 18th birthday falling today already counts and one falling
    // tomorrow does not.
    EXPECT_TRUE(AntiUtil::IsBeyondAge("2007-03-01", 18));
    EXPECT_FALSE(AntiUtil::IsBeyondAge("2007-03-02", 18));
    // EXPECT failures do not leave the test, so this still runs and later tests get the real clock
    // back.
    engine::LocalClock::ClearFixed();
    // The second-to-last character decides: 2 is even here, 1 is odd in the next case.
    EXPECT_EQ(AntiUtil::GetSexFromIdCard("11010119900101012X"), "女");
    EXPECT_EQ(AntiUtil::GetSexFromIdCard("110101201206150011"), "男");
    EXPECT_THROW(AntiUtil::GetSexFromIdCard("123"), engine::ProgrammingError);
}

TEST(AntiUtilTest, ChineseNames) {
    // One character is too short for a name, while ContainChinese needs just one anywhere.
    EXPECT_FALSE(AntiUtil::IsChineseName("张"));
    EXPECT_TRUE(AntiUtil::IsChineseName("张三"));
    EXPECT_FALSE(AntiUtil::IsChineseName("张a"));
    EXPECT_TRUE(AntiUtil::ContainChinese("a张"));
    EXPECT_FALSE(AntiUtil::ContainChinese("abc"));
}

TEST(AntiUtilTest, MasksKeepOnlyTheEnds) {
    EXPECT_EQ(AntiUtil::MaskIdNumber("11010119900101012X"), "1****************X");
    // Four characters give three asterisks, so masking counts characters, not UTF-8 bytes.
    EXPECT_EQ(AntiUtil::MaskName("测试用户"), "测***");
}

TEST(AntiFormatTest, ReplacesTwoPlaceholdersAndNeverThrows) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"A{0}B{1}", "AtBp"},
        {"{1}{0}{0}", "ptt"},
        {"{{0}} and }}", "{0} and }"},
        {"stray { and {2} and {x", "stray { and {2} and {x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AntiFormat(c.format, "t", "p"), c.expected) << c.format;
}

}  // namespace
