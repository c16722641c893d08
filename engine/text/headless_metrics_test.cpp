/*
 * Pins the fixed advances and line heights to exact numbers, which other layout expectations are
 * built on. One table covers the character classes with their boundary cases, and a second test
 * works through both line height formulas.
 */
#include "engine/text/headless_metrics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HeadlessMetrics, AdvanceByCharacterClass) {
    struct Case {
        char32_t cp;
        float advance;  // at size 10
        const char* what;
    };
    // At size 10 the three classes give 0, 5 and 10. The telling rows are exceptions: U+303F is
    // narrow among wide neighbours, and U+3099 is both wide and combining, where zero width must
    // win.
    const Case cases[] = {
        {U'a', 5.0f, "Latin letter"},
        {U' ', 5.0f, "space"},
        {U'\u00E9', 5.0f, "accented letter"},
        {U'\u0644', 5.0f, "Arabic letter"},
        {U'\u4E2D', 10.0f, "CJK ideograph"},
        {U'\u3002', 10.0f, "ideographic full stop"},
        {U'\u3000', 10.0f, "ideographic space (F)"},
        {U'\uFF01', 10.0f, "fullwidth exclamation (F)"},
        {U'\uFF71', 5.0f, "halfwidth katakana (H)"},
        {U'\uAC00', 10.0f, "Hangul syllable"},
        {U'\U0001F600', 10.0f, "emoji (W)"},
        {U'\U00020000', 10.0f, "CJK extension B"},
        {U'\u303F', 5.0f, "half fill space is not wide"},
        {U'\n', 0.0f, "line break"},
        {U'\t', 0.0f, "tab control"},
        {U'\u0301', 0.0f, "combining acute"},
        {U'\u064E', 0.0f, "Arabic fatha"},
        {U'\u200B', 0.0f, "zero width space"},
        {U'\uFEFF', 0.0f, "byte order mark"},
        {U'\uFE0F', 0.0f, "variation selector"},
        {U'\u3099', 0.0f, "combining kana mark (wide but combining)"},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(HeadlessMetrics::Advance(c.cp, 10.0f), c.advance) << c.what;
}

TEST(HeadlessMetrics, LineHeights) {
    EXPECT_FLOAT_EQ(HeadlessMetrics::UiLineHeight(20.0f, 1.0f), 24.0f);
    EXPECT_FLOAT_EQ(HeadlessMetrics::UiLineHeight(20.0f, 1.5f), 36.0f);
    EXPECT_FLOAT_EQ(HeadlessMetrics::MeshLineHeight(20.0f, 0.0f), 24.0f);
    // 20 x 1.2 = 24, plus 50 x 20 / 100 = 10, gives 34; a spacing of -10 takes 2 off instead.
    EXPECT_FLOAT_EQ(HeadlessMetrics::MeshLineHeight(20.0f, 50.0f), 34.0f);
    EXPECT_FLOAT_EQ(HeadlessMetrics::MeshLineHeight(20.0f, -10.0f), 22.0f);
}

}  // namespace
}  // namespace engine
