/*
 * Checks DesHelper from outside: a known cipher text and round trips, then inputs that must yield
 * no text but a reason, then the Base64 pair by itself.
 */
#include "framework_data/save/des_helper.h"

#include <gtest/gtest.h>

#include <string>

namespace VyrGame {
namespace {

TEST(DesHelperTest, EnciphersToKnownBase64AndBack) {
    // The same as `openssl enc -des-cbc -K 3132333435363738 -iv 3132333435363738 -base64`.
    const auto cipher = DesHelper::Encrypt("hello", "12345678", "12345678");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(*cipher, "sxqYZRqwq+Q=");
    EXPECT_EQ(DesHelper::Decrypt(*cipher, "12345678", "12345678"), "hello");
    // A fixed IV gives the same cipher text each time; UTF-8 text round-trips.
    EXPECT_EQ(DesHelper::Encrypt("hello", "12345678", "12345678"), cipher);
    // Nine UTF-8 bytes, so the padded text spans two blocks, and a key that differs from the IV
    // would show the two being swapped.
    const auto chinese = DesHelper::Encrypt("第二天", "12345678", "abcdefgh");
    ASSERT_TRUE(chinese);
    EXPECT_EQ(DesHelper::Decrypt(*chinese, "12345678", "abcdefgh"), "第二天");
    const auto empty = DesHelper::Encrypt("", "12345678", "12345678");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 12u);  // one block of padding
    EXPECT_EQ(DesHelper::Decrypt(*empty, "12345678", "12345678"), "");
}

TEST(DesHelperTest, FailuresGiveNoTextAndAReason) {
    const std::string cipher = *DesHelper::Encrypt("some secret text", "12345678", "12345678");
    struct Case {
        const char* name;
        std::string text, key, iv;
    };
    // The cipher text is 24 bytes, 32 Base64 characters; its first 12 decode to 9 bytes, not a
    // whole number of 8-byte blocks. A wrong key shows up through the padding after deciphering,
    // and the fixed inputs keep that outcome the same on each run.
    const Case cases[] = {
        {"wrong key", cipher, "87654321", "12345678"},
        {"not Base64", "***", "12345678", "12345678"},
        {"Base64 of the wrong length", "abc", "12345678", "12345678"},
        {"cut cipher text", cipher.substr(0, 12), "12345678", "12345678"},
        {"short key", cipher, "1234", "12345678"},
        {"empty IV", cipher, "12345678", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DesHelper::Decrypt(c.text, c.key, c.iv, DesHelper::Mode::CBC, DesHelper::Padding::PKCS7, &error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(DesHelper::Encrypt("x", "", "12345678", DesHelper::Mode::CBC, DesHelper::Padding::PKCS7, &error));
    EXPECT_EQ(error, "the DES key must be 8 bytes");
}

TEST(DesHelperTest, Base64UsesTheStandardAlphabetWithPadding) {
    // The bytes FB FF split into the six-bit values 62, 63 and 60, which covers both '+' and '/'.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xfb\xff", 2), "+/8="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DesHelper::Base64Encode(bytes), text);
        EXPECT_EQ(DesHelper::Base64Decode(text), bytes) << text;
    }
    // Refused in turn: a length that is no multiple of four, padding in the middle, and '-' from
    // the URL-safe alphabet.
    EXPECT_FALSE(DesHelper::Base64Decode("Zg="));
    EXPECT_FALSE(DesHelper::Base64Decode("Z=g="));
    EXPECT_FALSE(DesHelper::Base64Decode("Zm-v"));
}

}  // namespace
}  // namespace VyrGame
