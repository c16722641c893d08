/*
 * Checks colour parsing on its own, then the whole way from tagged source through TextLayout to
 * coloured runs. Both tests are tables: a new case is a new row, and its text or name is traced
 * when it fails.
 */
#include "engine/render/sdl_label_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SdlLabelRunsTest, ParsesTheColourForms) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // The short forms double each digit, so the 8 in "#0f08" is 136 of 255, while the 80 in
    // "#ff000080" is 128. Five digits, a digit outside hex, empty text and a longer word that
    // starts with a colour name must all be refused.
    const Case cases[] = {
        {"#F00", true, Color(1, 0, 0, 1)},
        {"#0f08", true, Color(0, 1, 0, 136.0f / 255.0f)},
        {"#00FF00", true, Color(0, 1, 0, 1)},
        {"#FFCC00", true, Color(1, 0.8f, 0, 1)},
        {"#ff000080", true, Color(1, 0, 0, 128.0f / 255.0f)},
        {"\"red\"", true, Color(1, 0, 0, 1)},
        {"Blue", true, Color(0, 0, 1, 1)},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color out = Color::clear();
        ASSERT_EQ(SdlLabelRuns::ParseColor(c.text, out), c.ok);
        // For refused text only the result is checked, not what is left in `out`.
        if (!c.ok) continue;
        EXPECT_NEAR(out.r, c.color.r, 1e-6f);
        EXPECT_NEAR(out.g, c.color.g, 1e-6f);
        EXPECT_NEAR(out.b, c.color.b, 1e-6f);
        EXPECT_NEAR(out.a, c.color.a, 1e-6f);
    }
}

// One run with the number of its line, so that the nested result can be compared as a flat list.
struct Expected {
    int line;
    std::string text;
    Color color;
};

struct RunCase {
    const char* name;
    std::string source;
    TagSet tags;
    float width;  // wrapping width (0: none)
    int maxVisible;
    Color base;
    std::vector<Expected> runs;
};

const Color kWhite = Color::white();
const Color kRed = Color::red();
const Color kBlue = Color::blue();

TEST(SdlLabelRunsTest, SplitsLinesIntoRunsOfOneColour) {
    // In the wide character case the emoji takes 2 units and the link tag 10, so x has index 12,
    // though it starts at byte 16. Counting bytes or code points would shift the red of y. In the
    // limit case tags use up none of the 3 visible characters, so the text ends after c.
    const RunCase cases[] = {
        {"plain", "plain text", TagSet::Mesh, 0, -1, kWhite, {{0, "plain text", kWhite}}},
        {"a highlighted word", "Tap the <color=#FF0000>oil</color>, then", TagSet::Legacy, 0, -1, kWhite,
         {{0, "Tap the ", kWhite}, {0, "oil", kRed}, {0, ", then", kWhite}}},
        {"nested colours restore the outer one", "<color=red>a<color=blue>b</color>c</color>d", TagSet::Mesh, 0, -1,
         kWhite, {{0, "a", kRed}, {0, "b", kBlue}, {0, "c", kRed}, {0, "d", kWhite}}},
        {"a colour that does not parse keeps the outer one", "<color=red>a<color=nope>b</color>c</color>d",
         TagSet::Mesh, 0, -1, kWhite, {{0, "abc", kRed}, {0, "d", kWhite}}},
        {"</> closes the innermost tag", "<color=red>a<b>b</>c</>d", TagSet::Mesh, 0, -1, kWhite,
         {{0, "abc", kRed}, {0, "d", kWhite}}},
        {"tag alpha multiplies the label's", "x<color=#0000FF80>y", TagSet::Mesh, 0, -1, Color(1, 1, 1, 0.5f),
         {{0, "x", Color(1, 1, 1, 0.5f)}, {0, "y", Color(0, 0, 1, 0.5f * 128.0f / 255.0f)}}},
        {"alpha tag", "<alpha=#80>x", TagSet::Mesh, 0, -1, kRed, {{0, "x", Color(1, 0, 0, 128.0f / 255.0f)}}},
        {"legacy labels know no alpha tag", "<alpha=#80>x", TagSet::Legacy, 0, -1, kWhite,
         {{0, "<alpha=#80>x", kWhite}}},
        {"rich text off", "<color=red>x</color>", TagSet::None, 0, -1, kWhite, {{0, "<color=red>x</color>", kWhite}}},
        {"wide characters and tag values count in UTF-16 units", "\xF0\x9F\x98\x80<link=\"中\">x</link><color=red>y",
         TagSet::Mesh, 0, -1, kWhite, {{0, "\xF0\x9F\x98\x80x", kWhite}, {0, "y", kRed}}},
        {"lines as laid out, trailing spaces dropped", "aaaa <color=red>bbbb </color>\ncc", TagSet::Mesh, 60, -1,
         kWhite, {{0, "aaaa", kWhite}, {1, "bbbb", kRed}, {2, "cc", kWhite}}},
        {"visible limit", "ab<color=red>cd</color>ef", TagSet::Mesh, 0, 3, kWhite, {{0, "ab", kWhite}, {0, "c", kRed}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutSettings settings;
        settings.size = 20;
        // The layout and Build get the same tag set; otherwise one would take as text what the
        // other skips as a tag.
        settings.tags = c.tags;
        settings.width = c.width;
        settings.meshLineHeight = c.tags == TagSet::Mesh;
        const TextLayoutResult layout = TextLayout::Layout(c.source, settings);
        const auto lines = SdlLabelRuns::Build(c.source, c.tags, layout, c.base, c.maxVisible);
        // Flattened in line order. A line without runs adds no entry, but the lines after it keep
        // their own numbers.
        std::vector<Expected> got;
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (const SdlTextRun& run : lines[i]) got.push_back({static_cast<int>(i), run.text, run.color});
        // Stops the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(got.size(), c.runs.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, c.runs[i].line) << i;
            EXPECT_EQ(got[i].text, c.runs[i].text) << i;
            // Compared with a tolerance, since alphas such as 0.5 * 128 / 255 come from float
            // products.
            EXPECT_NEAR(got[i].color.r, c.runs[i].color.r, 1e-5f) << i;
            EXPECT_NEAR(got[i].color.g, c.runs[i].color.g, 1e-5f) << i;
            EXPECT_NEAR(got[i].color.b, c.runs[i].color.b, 1e-5f) << i;
            EXPECT_NEAR(got[i].color.a, c.runs[i].color.a, 1e-5f) << i;
        }
    }
}

}  // namespace
}  // namespace engine
