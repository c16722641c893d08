#include "engine/text/arabic_shaper.h"

#include <gtest/gtest.h>

#include "engine/text/utf.h"

namespace engine {
namespace {

// UTF-8 of a UTF-32 literal, so the golden strings name their code points.
std::string U8(std::u32string_view text) {
    return utf::Utf32ToUtf8(text);
}

TEST(ArabicShaperTest, GoldenLogicalStrings) {
    struct Case {
        const char* name;
        std::u32string input;
        std::u32string expected;
    };
    const Case cases[] = {
        // seen initial, lam-alef final ligature (the alef's place is dropped), meem isolated
        {"word with lam-alef", U"\u0633\u0644\u0627\u0645", U"\uFEB3\uFEFC\uFEE1"},
        {"isolated lam-alef", U"\u0644\u0627", U"\uFEFB"},
        // beh initial, medial, final
        {"three joined letters", U"\u0628\u0628\u0628", U"\uFE91\uFE92\uFE90"},
        // A tag inside the word keeps the joining and stays untouched.
        {"tag inside a word", U"\u0628<color=red>\u0628</color>", U"\uFE91<color=red>\uFE90</color>"},
        // Tags around the word stay; the number's digits are reversed in place.
        {"tag and number", U"<b>\u0633\u0644\u0627\u0645</b> 123", U"<b>\uFEB3\uFEFC\uFEE1</b> 321"},
        // A Latin run with its inner space is reversed as one run.
        {"latin run", U"\u0628 Hello World", U"\uFE8F dlroW olleH"},
        {"number with separators", U"\u0628 1,234.5", U"\uFE8F 5.432,1"},
        {"arabic-indic digits", U"\u0628\u0661\u0662", U"\uFE8F\u0662\u0661"},
        {"no arabic", U"plain", U"nialp"},
        {"empty", U"", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArabicShaper::Shape(U8(c.input)), U8(c.expected));
        // Fix is the code-point reversal of the logical string.
        EXPECT_EQ(ArabicShaper::Fix(U8(c.input)), ArabicShaper::ReverseCodePoints(U8(c.expected)));
    }
}

TEST(ArabicShaperTest, OptionsSwitchTagsAndDigitRunsOff) {
    ArabicFixOptions keepDigits;
    keepDigits.digits = false;
    EXPECT_EQ(ArabicShaper::Shape(U8(U"\u0633\u0644\u0627\u0645 123"), keepDigits),
              U8(U"\uFEB3\uFEFC\uFEE1 123"));

    ArabicFixOptions tagsAsText;
    tagsAsText.tags = false;
    // The tag is text now: it breaks the joining and its Latin letters form runs.
    EXPECT_EQ(ArabicShaper::Shape(U8(U"\u0628<b>\u0628"), tagsAsText), U8(U"\uFE8F<b>\uFE8F"));
    EXPECT_EQ(ArabicShaper::Shape(U8(U"\u0628<ab>"), tagsAsText), U8(U"\uFE8F<ba>"));
}

TEST(ArabicShaperTest, ReverseKeepsCodePointsWhole) {
    EXPECT_EQ(ArabicShaper::ReverseCodePoints(U8(U"a\u0628\U0001F600")), U8(U"\U0001F600\u0628a"));
    EXPECT_EQ(ArabicShaper::ReverseCodePoints(""), "");
}

}  // namespace
}  // namespace engine
