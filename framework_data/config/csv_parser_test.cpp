/*
 * Checks how a text is split into rows and cells. Small named texts pin the rules of the dialect
 * to exact rows, and long cells put the block-wise scanning to work. ReadByTheTable is a second,
 * slower reader that shares no code with the tokenizer: random texts go through it and through
 * both forms of Parse, so a shortcut that alters a result shows up as a difference. A change to
 * the dialect has to be made in that reader and in the expected rows too.
 */
#include "framework_data/config/csv_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace VyrGame {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct TokenCase {
    const char* name;
    std::string text;
    Rows rows;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter, so a
// failure shows the case's name instead of the struct's bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class CsvTokenizing : public ::testing::TestWithParam<TokenCase> {};

TEST_P(CsvTokenizing, SplitsTextIntoRowsOfCells) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(CsvParser::Parse(c.text), c.rows);
}

// The lambda at the end makes each case's name part of its test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvTokenizing,
    ::testing::Values(
        TokenCase{"lf", "id,name\n1,a", {{"id", "name"}, {"1", "a"}}},
        TokenCase{"crlf", "id,name\r\n1,a", {{"id", "name"}, {"1", "a"}}},
        TokenCase{"lone_cr", "id,name\r1,a", {{"id", "name"}, {"1", "a"}}},
        TokenCase{"mixed_breaks", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        TokenCase{"break_at_end_adds_no_row", "a,b\n", {{"a", "b"}}},
        TokenCase{"crlf_at_end_adds_no_row", "a,b\r\n", {{"a", "b"}}},
        TokenCase{"two_breaks_give_one_empty_row", "a\n\nb", {{"a"}, {}, {"b"}}},
        TokenCase{"empty_text", "", {}},
        TokenCase{"lone_break_is_one_empty_row", "\n", {{}}},
        TokenCase{"trailing_comma_gives_empty_last_cell", "a,", {{"a", ""}}},
        TokenCase{"leading_comma", ",a", {{"", "a"}}},
        TokenCase{"only_commas", ",,", {{"", "", ""}}},
        TokenCase{"cells_are_not_trimmed", " a , b ", {{" a ", " b "}}},
        TokenCase{"quoted_comma_stays_in_cell", "\"a,b\",c", {{"a,b", "c"}}},
        TokenCase{"doubled_quote_is_one_quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        TokenCase{"quote_inside_unquoted_cell_is_kept", "ab\"c,d", {{"ab\"c", "d"}}},
        TokenCase{"empty_quoted_cell", "\"\",x", {{"", "x"}}},
        TokenCase{"quoted_cell_over_lf_gets_crlf", "\"x\ny\",z", {{"x\r\ny", "z"}}},
        TokenCase{"quoted_cell_over_crlf", "\"x\r\ny\"", {{"x\r\ny"}}},
        TokenCase{"quoted_cell_over_lone_cr", "\"x\ry\"", {{"x\r\ny"}}},
        TokenCase{"quoted_empty_line_inside_cell", "\"x\n\ny\"", {{"x\r\n\r\ny"}}},
        // After a closing quote, a plain character keeps the cell quoted:
        // the comma is text and the line breaks continue the cell.
        TokenCase{"character_after_closing_quote", "\"ab\"c,d\ne", {{"abc,d\r\ne\r\n"}}},
        TokenCase{"comma_after_closing_quote_ends_cell", "\"ab\",c", {{"ab", "c"}}},
        TokenCase{"unterminated_quote_takes_the_rest", "a,\"bc\nd", {{"a", "bc\r\nd\r\n"}}},
        TokenCase{"unterminated_quote_at_end", "a,\"", {{"a", "\r\n"}}},
        TokenCase{"utf8_text", "名称,值\n甲,乙", {{"名称", "值"}, {"甲", "乙"}}},
        TokenCase{"byte_order_mark_is_plain_text_here", "\xEF\xBB\xBFid,x", {{"\xEF\xBB\xBFid", "x"}}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(CsvParserTest, LongPlainRunsAndManyRowsKeepEveryCell) {
    std::string text;
    Rows expected;
    for (int i = 0; i < 200; ++i) {
        // Widths run from 100 to 299, so the runs span several 16-byte blocks and end at varying
        // offsets within one. The quoted copy adds a comma that must stay in its cell.
        std::string wide(100 + i, static_cast<char>('a' + i % 26));
        text += std::to_string(i) + "," + wide + ",\"" + wide + ",q\"\n";
        expected.push_back({std::to_string(i), wide, wide + ",q"});
    }
    EXPECT_EQ(CsvParser::Parse(text), expected);
}

TEST(CsvParserTest, CountsLineBreaksForSizing) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0}, {"a", 0}, {"a\nb\n", 2}, {"a\r\nb\r\n", 2}, {"a\rb\rc", 2}, {"a\rb\nc", 1},
    };
    // In "a\rb\nc" the single LF decides: CRs are counted only when there is no LF at all, so the
    // result is 1, not 2.
    for (const auto& [text, count] : cases) EXPECT_EQ(CsvParser::CountLineBreaks(text), count) << text;
}

// The dialect read the plain way: the text cut into lines first, then one
// step of the transition table per character. The tokenizer skips over runs
// of plain characters and takes whole cells at once; whatever the text, it
// must give exactly these rows.
Rows ReadByTheTable(const std::string& text) {
    enum State { LineStart, ValueStart, Value, Quoted, Quote };
    Rows rows;
    std::vector<std::string> row;
    std::string value;
    auto addValue = [&] {
        row.push_back(value);
        value.clear();
    };
    auto addRow = [&] {
        rows.push_back(row);
        row.clear();
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A text ending in a break leaves start at its size, so no empty last line is added: for "a\n"
    // both are 2.
    if (start < text.size()) lines.push_back(text.substr(start));
    State state = LineStart;
    for (const std::string& line : lines) {
        for (char c : line) {
            switch (state) {
                case LineStart:
                case ValueStart:
                    if (c == ',') addValue(), state = ValueStart;
                    else if (c == '"') state = Quoted;
                    else value += c, state = Value;
                    break;
                case Value:
                    if (c == ',') addValue(), state = ValueStart;
                    else value += c;  // a double quote is kept too
                    break;
                case Quoted:
                    if (c == '"') state = Quote;
                    else value += c;
                    break;
                case Quote:
                    // Only a comma or the line's end closes the cell after a quote. Another
                    // character puts the reader back inside the quotes, so "ab"c,d keeps its comma
                    // as text.
                    if (c == ',') addValue(), state = ValueStart;
                    else value += c, state = Quoted;  // "" gives one quote
                    break;
            }
        }
        // The end of a line depends on the state. An empty line adds a row without cells, while an
        // open quoted cell takes the break as text and stays in its state, so the next line
        // continues it. In the other states the last cell is closed first, even when empty: "a,"
        // gives two cells.
        switch (state) {
            case LineStart: addRow(); break;
            case Quoted: value += "\r\n"; break;
            default: addValue(), addRow(), state = LineStart; break;
        }
    }
    // Only a quoted cell still open at the end of the text leaves anything here. Its value is
    // never empty, as its last line has just added CR LF: a," ends as the cells "a" and CR LF.
    if (!value.empty()) addValue();
    if (!row.empty()) addRow();
    return rows;
}

TEST(CsvParserTest, AgreesWithTheTransitionTableOnRandomTexts) {
    // Few symbols, so that quotes, commas and every kind of line break meet
    // in all orders; long plain runs reach the wide scan.
    const std::string pieces[] = {"a", "b", ",", "\"", "\"\"", "\r", "\n", "\r\n", "xxxxxxxxxxxxxxxxxxxxxxx", "甲"};
    // A fixed seed makes every run build the same texts, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few steps, the lowest simply
        // alternating, so they are dropped before the remainder is taken.
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::uint32_t length = next() % 40;
        for (std::uint32_t i = 0; i < length; ++i) text += pieces[next() % std::size(pieces)];
        ASSERT_EQ(CsvParser::Parse(text), ReadByTheTable(text)) << "text: " << ::testing::PrintToString(text);
        Rows handed;
        // The handler moves the whole array out, so this also checks that the parser starts the
        // next row empty afterwards.
        CsvParser::Parse(text, [&handed](std::vector<std::string>& cells) { handed.push_back(std::move(cells)); });
        ASSERT_EQ(handed, ReadByTheTable(text)) << "text handed row by row: " << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace VyrGame
