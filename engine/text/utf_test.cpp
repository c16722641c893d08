/*
 * Checks the UTF conversions against fixed byte strings, comparing whole results so that both the
 * decoded text and the number of replacements matter. The decoding cases go through one table,
 * while the other tests take short mixed-width strings through UTF-16, index mapping and
 * iteration.
 */
#include "engine/text/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::utf {
namespace {

struct Utf8Case {
    const char* name;
    std::string input;
    std::u32string expected;
};

TEST(Utf, DecodesValidAndReplacesEachInvalidSubpartOnce) {
    // The number of replacements follows from where a sequence stops being possible. E4 B8 is a
    // good start cut short, so it gives one; after E0 the byte 80 is already out of range, so E0,
    // 80 and AF give one each. Literals such as "\x80" "b" are split because a hex escape would
    // take the b as another digit.
    const Utf8Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"truncated at the end", "a\xE4\xB8", U"a\uFFFD"},
        {"truncated before ascii", "\xE4\xB8z", U"\uFFFDz"},
        {"overlong two bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF" "a", U"\uFFFDa"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf32(c.input), c.expected) << c.name;
}

TEST(Utf, RoundTripsThroughUtf16WithSurrogatePairs) {
    const std::string text = "a\xE4\xB8\xAD\xF0\x9F\x98\x80z";
    const std::u16string u16 = Utf8ToUtf16(text);
    ASSERT_EQ(u16.size(), 5u);  // a, 中, two units for the emoji, z
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(u16[2], 0xD83D);
    EXPECT_EQ(u16[3], 0xDE00);
    EXPECT_EQ(Utf16ToUtf8(u16), text);
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(CodePointCount(text), 4u);
}

TEST(Utf, UnpairedSurrogatesInUtf16BecomeReplacements) {
    // D800 is followed by a letter instead of a low surrogate, and DC00 has no high one before it.
    const std::u16string lone{u'a', static_cast<char16_t>(0xD800), u'b', static_cast<char16_t>(0xDC00)};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(Utf, SanitizeKeepsValidTextByteForByte) {
    const std::string valid = "Tag <b>粗</b> \xF0\x9F\x98\x80";
    EXPECT_EQ(Sanitize(valid), valid);
    EXPECT_EQ(Sanitize("x\xC3"), "x\xEF\xBF\xBD");
}

TEST(Utf, MapsUtf16IndicesToByteOffsets) {
    // The characters take 1, 3, 4 and 1 bytes, so they start at bytes 0, 1, 4 and 8.
    const std::string text = "a\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // units: a=0, 中=1, emoji=2..3, z=4
    EXPECT_EQ(Utf8OffsetOfUtf16Index(text, 0), 0u);
    EXPECT_EQ(Utf8OffsetOfUtf16Index(text, 1), 1u);
    EXPECT_EQ(Utf8OffsetOfUtf16Index(text, 2), 4u);
    EXPECT_EQ(Utf8OffsetOfUtf16Index(text, 3), 4u);  // inside the pair: its start
    EXPECT_EQ(Utf8OffsetOfUtf16Index(text, 4), 8u);
    EXPECT_EQ(Utf8OffsetOfUtf16Index(text, 99), text.size());
}

TEST(Utf, IteratesCodePointsWithOffsets) {
    const std::string text = "\xC3\xA9x";
    std::u32string seen;
    std::vector<std::size_t> offsets;
    // begin() and end() come from separate temporaries, which works because an iterator holds its
    // own view and compares positions only; text must outlive both.
    for (auto it = CodePoints(text).begin(); it != CodePoints(text).end(); ++it) {
        seen.push_back(*it);
        offsets.push_back(it.byteOffset());
    }
    EXPECT_EQ(seen, U"\u00E9x");
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 2}));
}

}  // namespace
}  // namespace engine::utf
