#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/utf.h"

namespace engine {
namespace {

TextLayoutSettings At(float width, TagSet tags = TagSet::Mesh) {
    TextLayoutSettings s;
    s.size = 10.0f;  // Latin 5, wide 10, line height 12
    s.lineSpacing = 0.0f;
    s.meshLineHeight = true;
    s.tags = tags;
    s.width = width;
    return s;
}

// The visible characters of each line, as UTF-8.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const LaidLine& l : r.lines) {
        std::string s;
        for (int i = l.firstCharacter; i <= l.lastCharacter; ++i) utf::AppendUtf8(s, r.characters[i].cp);
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayout, GreedyWrappingTable) {
    const WrapCase cases[] = {
        {"break after a space", "aa bb cc", 25, {"aa bb ", "cc"}},
        {"a trailing space hangs past the width", "aaaa bb", 20, {"aaaa ", "bb"}},
        {"several spaces all hang", "aaaa   bb", 20, {"aaaa   ", "bb"}},
        {"between wide characters", "中文字符", 25, {"中文", "字符"}},
        {"after a wide character before Latin", "ab中cd", 20, {"ab中", "cd"}},
        {"before a wide character after Latin", "abc中", 20, {"abc", "中"}},
        {"forced at a line break", "ab\ncd", 100, {"ab\n", "cd"}},
        {"a final line break gives an empty line", "ab\n", 100, {"ab\n", ""}},
        {"an overlong run breaks before the overflow", "abcdefgh", 20, {"abcd", "efgh"}},
        {"overlong after a word", "a bcdefgh", 15, {"a ", "bcd", "efg", "h"}},
        {"one character always stays", "中", 3, {"中"}},
        {"combining marks stay with their base", "中\u0301文", 10, {"中\u0301", "文"}},
        {"tags take no width", "<b>ab</b> <color=#f00>cd</color>", 20, {"ab ", "cd"}},
        {"unknown tags are literal", "<x>ab", 100, {"<x>ab"}},
        {"no wrapping without a width", "aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},
        {"empty text has one empty line", "", 50, {""}},
    };
    for (const auto& c : cases) {
        const TextLayoutResult r = TextLayout::Layout(c.text, At(c.width));
        EXPECT_EQ(Lines(r), c.lines) << c.what;
    }
}

TEST(TextLayout, WrappingOffKeepsLinesExceptBreaks) {
    TextLayoutSettings s = At(10);
    s.wrap = false;
    EXPECT_EQ(Lines(TextLayout::Layout("aaaa bbbb\ncc", s)), (std::vector<std::string>{"aaaa bbbb\n", "cc"}));
}

TEST(TextLayout, LineRecordsIndexTheSourceInUtf16UnitsWithTags) {
    // "<b>ab</b> <color=#f00>cd</color>": the second line starts at 'c'.
    const std::string text = "<b>ab</b> <color=#f00>cd</color>";
    const TextLayoutResult r = TextLayout::Layout(text, At(20));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].firstSourceIndex, 3);  // 'a' after "<b>"
    EXPECT_EQ(r.lines[0].firstCharacter, 0);
    EXPECT_EQ(r.lines[0].lastCharacter, 2);      // "ab "
    EXPECT_EQ(r.lines[1].firstSourceIndex, 22);  // the tags before 'c' stay on line one
    EXPECT_EQ(r.lines[1].firstCharacter, 3);
    EXPECT_EQ(r.lines[0].endSourceIndex, 22);
    EXPECT_EQ(r.lines[1].endSourceIndex, static_cast<int>(text.size()));
    EXPECT_EQ(r.characterCount(), 5);
    EXPECT_FLOAT_EQ(r.lines[0].width, 10.0f);  // the hanging space does not count

    // A break never falls inside a tag: "<b>" stays with the first line.
    const TextLayoutResult r2 = TextLayout::Layout("aaaa<b>bb</b>", At(20));
    ASSERT_EQ(r2.lines.size(), 2u);
    EXPECT_EQ(r2.lines[1].firstSourceIndex, 7);

    // Surrogate pairs count two units in the source, one character.
    const TextLayoutResult r3 = TextLayout::Layout("\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "ab", At(20));
    ASSERT_EQ(r3.lines.size(), 2u);
    EXPECT_EQ(r3.lines[1].firstSourceIndex, 4);
    EXPECT_EQ(r3.lines[1].firstCharacter, 2);
    EXPECT_EQ(r3.sourceLength, 6);

    // A final line break: the empty line starts at the text's length.
    const TextLayoutResult r4 = TextLayout::Layout("ab\n", At(100));
    ASSERT_EQ(r4.lines.size(), 2u);
    EXPECT_EQ(r4.lines[1].firstSourceIndex, 3);
    EXPECT_EQ(r4.lines[1].lastCharacter, r4.lines[1].firstCharacter - 1);
}

TEST(TextLayout, SizeTagsScaleAdvancesAndLineHeight) {
    TextLayoutSettings s = At(0);
    const TextLayoutResult r = TextLayout::Layout("<size=20>ab</size>cd", s);
    EXPECT_FLOAT_EQ(r.width, 30.0f);
    EXPECT_FLOAT_EQ(r.lines[0].height, 24.0f);
    EXPECT_FLOAT_EQ(TextLayout::Layout("<size=200%>a</size>a", s).width, 15.0f);
    EXPECT_FLOAT_EQ(TextLayout::Layout("<size=+10>a</size>a", s).width, 15.0f);
    // Legacy labels: absolute sizes only; the percent form is no tag there.
    EXPECT_FLOAT_EQ(TextLayout::Layout("<size=20>a</size>", At(0, TagSet::Legacy)).width, 10.0f);
}

TEST(TextLayout, TagSetsDiffer) {
    // u is a mesh tag but literal text for legacy labels.
    EXPECT_EQ(TextLayout::Layout("<u>ab</u>", At(0, TagSet::Mesh)).characterCount(), 2);
    EXPECT_EQ(TextLayout::Layout("<u>ab</u>", At(0, TagSet::Legacy)).characterCount(), 9);
    // Without rich text every tag is text.
    EXPECT_EQ(TextLayout::Layout("<b>a</b>", At(0, TagSet::None)).characterCount(), 8);
    EXPECT_EQ(TextLayout::StripTags("<b>a</b><x>", TagSet::Legacy), "a<x>");
    EXPECT_EQ(TextLayout::StripTags("a <unclosed", TagSet::Mesh), "a <unclosed");
}

TEST(TextLayout, CharacterSpacingAddsToVisibleAdvances) {
    TextLayoutSettings s = At(0);
    s.characterSpacing = 10.0f;  // a tenth of an em: +1 at size 10
    EXPECT_FLOAT_EQ(TextLayout::Layout("ab\u0301", s).width, 12.0f);
    EXPECT_FLOAT_EQ(TextLayout::Layout("<cspace=10>a</cspace>a", At(0)).width, 11.0f);
}

TEST(TextLayout, PreferredSizes) {
    // Widest unwrapped line; height of the lines at the width.
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("ab\ncdef", At(5)), 20.0f);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abcd", At(10)), 24.0f);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abcd", At(100)), 12.0f);
    TextLayoutSettings ui = At(0, TagSet::Legacy);
    ui.meshLineHeight = false;
    ui.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("a\nb", ui), 36.0f);
}

}  // namespace
}  // namespace engine
