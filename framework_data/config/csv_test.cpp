/*
 * Pins down how CSV reads, looks up and writes table text. A parameterized suite checks one
 * dialect rule per small table, and a randomized test compares CSV with a second, simpler reader
 * built on CsvParser::Parse. The remaining tests cover row sharing, lookups, failing input,
 * quoting and the ways to construct a table. Where log output is checked, a LogCapture is created
 * before the table, because the messages come while the table is being built.
 */
#include "framework_data/config/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/log/log_capture.h"
#include "engine/res/resources.h"
#include "framework_data/config/csv_parser.h"

namespace VyrGame {
namespace {

using engine::LogLevel;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;

// Flattens a row into name-value pairs in column order, so one comparison checks names, cells and
// order together.
Pairs PairsOf(const CSVRow& row) {
    Pairs pairs;
    for (std::size_t i = 0; i < row.Size(); ++i) pairs.emplace_back(row.Keys()[i], row.Values()[i]);
    return pairs;
}

// Keeps only level and text of each entry, in the order logged, so that a case can list its
// expected messages as plain pairs.
std::vector<std::pair<LogLevel, std::string>> LogsOf(const engine::LogCapture& capture) {
    std::vector<std::pair<LogLevel, std::string>> logs;
    for (const auto& e : capture.Entries()) logs.emplace_back(e.level, e.text);
    return logs;
}

// One input text and everything the table should answer for it. Each field has a default, so a
// case names only what differs, and a case that lists no logs demands that none are written. For
// comments and types, no value means the table has no such row, while an empty list means the row
// is there without text.
struct TableCase {
    const char* name = "";
    std::string text = {};
    std::vector<std::string> headers = {};
    std::optional<std::vector<std::string>> comments = {};
    std::optional<std::vector<std::string>> types = {};
    std::vector<Pairs> rows = {};
    std::vector<std::pair<LogLevel, std::string>> logs = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TableCase. Without it, a failure would print the raw bytes of the struct instead of the case
// name.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// The message for a table named T with fewer than two usable headers; the tests that expect it
// must pass that same name.
const std::string kTwoColumns = "【CSV错误】T不是正确的csv文件！CSV文件必须包含至少两列！";
// The UTF-8 byte order mark.
const std::string kBom = "\xEF\xBB\xBF";

class CsvTableBuilding : public ::testing::TestWithParam<TableCase> {};

TEST_P(CsvTableBuilding, GivesHeadersCommentsTypesRowsAndLogs) {
    const TableCase& c = GetParam();
    // Must be alive before the table is built, or the messages of the constructor are missed.
    engine::LogCapture capture;
    CSV csv("T", c.text);
    EXPECT_EQ(csv.Headers(), c.headers);
    EXPECT_EQ(csv.Comments(), c.comments);
    EXPECT_EQ(csv.HeaderTypes(), c.types);
    std::vector<Pairs> rows;
    for (const auto& row : csv.LineDatas()) rows.push_back(PairsOf(*row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(csv.Count(), static_cast<int>(c.rows.size()));
    // Compares the whole list, so an extra, missing or reordered message fails the case too.
    EXPECT_EQ(LogsOf(capture), c.logs);
}

// Headers and cells are matched by position after empty headers are removed, but empty data cells
// keep their place: id,,name over 1,x,y gives name the cell x, not y. A commented header still
// uses up a position: id,#note,name over 1,n,a gives name the cell a. Line breaks inside quotes
// are normalized, so x, LF, y reads back with CR LF. The last argument turns each case name into a
// test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvTableBuilding,
    ::testing::Values(
        TableCase{.name = "lf", .text = "id,name\n1,a", .headers = {"id", "name"}, .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "crlf", .text = "id,name\r\n1,a\r\n", .headers = {"id", "name"}, .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "lone_cr", .text = "id,name\r1,a", .headers = {"id", "name"}, .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "byte_order_mark_dropped_and_noted",
                  .text = kBom + "id,name\n1,a",
                  .headers = {"id", "name"},
                  .rows = {{{"id", "1"}, {"name", "a"}}},
                  .logs = {{LogLevel::Info, "【CSV信息】文件T含有BOM文件头，已自动去除！"}}},
        TableCase{.name = "single_letter_is_too_short",
                  .text = "a",
                  .logs = {{LogLevel::Error, "【CSV信息】表结构错误:T"}}},
        TableCase{.name = "empty_text_is_too_short", .text = "", .logs = {{LogLevel::Error, "【CSV信息】表结构错误:T"}}},
        TableCase{.name = "only_byte_order_mark",
                  .text = kBom,
                  .logs = {{LogLevel::Info, "【CSV信息】文件T含有BOM文件头，已自动去除！"}, {LogLevel::Error, kTwoColumns}}},
        TableCase{.name = "one_column", .text = "id\n1\n2", .headers = {"id"}, .logs = {{LogLevel::Error, kTwoColumns}}},
        TableCase{.name = "empty_headers_close_up",
                  .text = "id,,name\n1,x,y",
                  .headers = {"id", "name"},
                  .rows = {{{"id", "1"}, {"name", "x"}}}},
        TableCase{.name = "empty_headers_do_not_count",
                  .text = "id,,\n1,2,3",
                  .headers = {"id"},
                  .logs = {{LogLevel::Error, kTwoColumns}}},
        TableCase{.name = "commented_column_left_out_but_counts",
                  .text = "id,#note,name\n1,n,a",
                  .headers = {"id", "#note", "name"},
                  .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "commented_first_column",
                  .text = "#id,name\n1,a",
                  .headers = {"#id", "name"},
                  .rows = {{{"name", "a"}}}},
        TableCase{.name = "first_comment_row_kept",
                  .text = "id,name\n#,c1,c2\n#d1,d2\n1,a",
                  .headers = {"id", "name"},
                  .comments = std::vector<std::string>{"c1", "c2"},
                  .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "comment_marker_joined_to_text",
                  .text = "id,name\n#编号,名称\n1,a",
                  .headers = {"id", "name"},
                  .comments = std::vector<std::string>{"编号", "名称"},
                  .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "lone_comment_marker_gives_empty_comments",
                  .text = "id,name\n#\n1,a",
                  .headers = {"id", "name"},
                  .comments = std::vector<std::string>{},
                  .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "type_row_fills_missing_types_with_string",
                  .text = "id,a,b\n!int,,float\n1,2,3",
                  .headers = {"id", "a", "b"},
                  .types = std::vector<std::string>{"int", "float", "string"},
                  .rows = {{{"id", "1"}, {"a", "2"}, {"b", "3"}}}},
        TableCase{.name = "later_type_rows_dropped",
                  .text = "id,a\n!int,int\n!x,y\n1,2",
                  .headers = {"id", "a"},
                  .types = std::vector<std::string>{"int", "int"},
                  .rows = {{{"id", "1"}, {"a", "2"}}}},
        TableCase{.name = "lone_type_marker",
                  .text = "id,a\n!\n1,2",
                  .headers = {"id", "a"},
                  .types = std::vector<std::string>{"string", "string"},
                  .rows = {{{"id", "1"}, {"a", "2"}}}},
        TableCase{.name = "empty_first_cell_and_empty_line_skipped",
                  .text = "id,name\n,x\n\n1,a\n",
                  .headers = {"id", "name"},
                  .rows = {{{"id", "1"}, {"name", "a"}}}},
        TableCase{.name = "repeated_first_cell_logged_every_row_kept",
                  .text = "id,name\n7,a\n7,b",
                  .headers = {"id", "name"},
                  .rows = {{{"id", "7"}, {"name", "a"}}, {{"id", "7"}, {"name", "b"}}},
                  .logs = {{LogLevel::Error, "T表里有数据重复，重复值为7，请检查."}}},
        TableCase{.name = "short_row_reads_empty_long_row_cut",
                  .text = "id,a,b\n1\n2,x,y,z",
                  .headers = {"id", "a", "b"},
                  .rows = {{{"id", "1"}, {"a", ""}, {"b", ""}}, {{"id", "2"}, {"a", "x"}, {"b", "y"}}}},
        TableCase{.name = "equal_headers_later_column_wins",
                  .text = "id,n,n\n!s,t1,t2\n1,x,y\n2,x",
                  .headers = {"id", "n", "n"},
                  .types = std::vector<std::string>{"s", "t1", "t2"},
                  .rows = {{{"id", "1"}, {"n", "y"}}, {{"id", "2"}, {"n", ""}}},
                  .logs = {{LogLevel::Error, "文件T有key重复:n"}}},
        TableCase{.name = "quoted_cells",
                  .text = "id,text\n1,\"a,b\"\n2,\"x\ny\"\n3,say \"hi\"",
                  .headers = {"id", "text"},
                  .rows = {{{"id", "1"}, {"text", "a,b"}}, {{"id", "2"}, {"text", "x\r\ny"}},
                           {{"id", "3"}, {"text", "say \"hi\""}}}},
        TableCase{.name = "headers_without_rows", .text = "id,name\n", .headers = {"id", "name"}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// The mark is removed for reading only: Content must return the input unchanged, while the first
// header must come out as id without the three bytes in front.
TEST(CsvTest, ByteOrderMarkStaysInContentAndIsNotedOnce) {
    engine::LogCapture capture;
    const std::string text = kBom + "id,name\n1,a";
    CSV csv("T", text);
    EXPECT_EQ(csv.Content(), text);
    EXPECT_EQ(capture.Count("【CSV信息】文件T含有BOM文件头，已自动去除！"), 1);
    EXPECT_EQ(csv.Headers().front(), "id");
}

// The table as the tokenizer's rows read under the rules in csv.h, built
// apart from CSV's own reading.
struct ExpectedTable {
    std::vector<std::string> headers;
    std::optional<std::vector<std::string>> comments;
    std::optional<std::vector<std::string>> types;
    // The first cell of each kept row, parallel to rows. It is stored apart because a commented
    // first column does not appear in the pairs.
    std::vector<std::string> ids;
    std::vector<Pairs> rows;
};

// Takes the text by value, since it cuts the byte order mark off its own copy while the caller
// still passes the full text to CSV. It favours plain steps over speed, so that a mismatch points
// at CSV's scanning.
ExpectedTable ReadByTheRules(std::string text) {
    if (text.compare(0, 3, kBom) == 0) text.erase(0, 3);
    ExpectedTable table;
    const CSV::Rows rows = CsvParser::Parse(text);
    // Drops empty cells and closes the gaps, which shifts later cells to the left. Used for
    // headers, comments and types, but not for data rows.
    const auto withoutEmpty = [](std::vector<std::string> cells) {
        std::erase(cells, std::string());
        return cells;
    };
    if (rows.empty()) return table;
    table.headers = withoutEmpty(rows[0]);
    // Stops before any other row is read, so a narrow table keeps its headers but has no comments,
    // types or rows even when the text contains them.
    if (table.headers.size() < 2) return table;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> cells = rows[r];
        // This test also guards the reads of cells[0][0] below.
        if (cells.empty() || cells[0].empty()) continue;
        if (cells[0][0] == '#' || cells[0][0] == '!') {
            // A reference, so the assignment below lands in the table. Each marker has its own
            // slot and only the first row of each kind fills it.
            auto& kept = cells[0][0] == '#' ? table.comments : table.types;
            // The marker goes before empty cells are dropped: #,c1,c2 then leaves c1 and c2, and a
            // lone # leaves an empty list rather than no list.
            cells[0].erase(0, 1);
            if (!kept) kept = withoutEmpty(cells);
            continue;
        }
        Pairs row;
        for (std::size_t j = 0; j < table.headers.size(); ++j) {
            const std::string& header = table.headers[j];
            // Reading header[0] is valid because empty headers were removed above. Skipping the
            // column does not shift the others, since j still counts it.
            if (header[0] == '#') continue;
            // A short row reads as empty text here, and cells beyond the last header are never
            // visited.
            const std::string cell = j < cells.size() ? cells[j] : std::string();
            // A repeated header keeps its first place and takes the later cell, even an empty one:
            // under id,n,n the row 2,x ends with n empty, because the third cell is missing.
            auto same = std::find_if(row.begin(), row.end(), [&](const auto& pair) { return pair.first == header; });
            if (same == row.end()) row.emplace_back(header, cell);
            else same->second = cell;
        }
        table.ids.push_back(cells[0]);
        table.rows.push_back(std::move(row));
    }
    // Fits the types to the headers after all rows are read: !int,,float under three headers
    // closes up to int, float and is filled to int, float, string. Surplus types are cut.
    if (table.types) {
        std::vector<std::string> types;
        for (std::size_t j = 0; j < table.headers.size(); ++j) {
            types.push_back(j < table.types->size() ? (*table.types)[j] : "string");
        }
        table.types = std::move(types);
    }
    return table;
}

TEST(CsvTest, AgreesWithTheTokenizerRowsOnRandomTexts) {
    // Header rows with commented and repeated columns, then rows of few
    // symbols: quotes, commas, markers and every kind of line break meet in
    // all orders, and long plain runs reach the wide scans.
    const std::string heads[] = {"id,name,v", "id,#c,name,name", "#x,id,v", "a,\"b\"\"c\"", "id,,v,"};
    // The comma and LF are listed twice to be drawn twice as often, which gives more cells and
    // rows per text. The long run of x makes cells wider than the single symbols could.
    const std::string pieces[] = {"1", "2", "ab", ",", ",", "\"", "\"\"", "\r", "\n", "\n", "\r\n",
                                  "#", "!", "xxxxxxxxxxxxxxxxxxxxxxx", "甲"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::uint32_t seed = 777;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits by definition. The low bits of such a generator
        // repeat after short periods, and the callers use small remainders, so the lowest eight
        // are shifted out.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        // About one text in four starts with a byte order mark.
        std::string text = (next() % 4 == 0 ? kBom : "") + heads[next() % std::size(heads)];
        const std::uint32_t length = next() % 60;
        for (std::uint32_t i = 0; i < length; ++i) text += pieces[next() % std::size(pieces)];
        // Adds the escaped input to any failure in this round; without it the random text would be
        // unknown.
        SCOPED_TRACE("text: " + ::testing::PrintToString(text));
        engine::LogCapture capture;
        const ExpectedTable expected = ReadByTheRules(text);
        const CSV csv("T", text);
        ASSERT_EQ(csv.Headers(), expected.headers);
        ASSERT_EQ(csv.Comments(), expected.comments);
        ASSERT_EQ(csv.HeaderTypes(), expected.types);
        // Checked before the loop, which uses the same index for the table and for the expected
        // rows. ASSERT stops the test here if the counts differ.
        ASSERT_EQ(csv.Count(), static_cast<int>(expected.rows.size()));
        std::vector<std::string> firstSeen;
        for (int i = 0; i < csv.Count(); ++i) {
            const CSV::Row row = csv.GetDataByLine(i);
            ASSERT_EQ(PairsOf(*row), expected.rows[i]) << "row " << i;
            // A copy owns the same cells.
            ASSERT_EQ(PairsOf(CSVRow(*row)), expected.rows[i]) << "row " << i;
            const std::string& id = expected.ids[i];
            // Collects each id once, at its first appearance, which is the order Datas must have.
            if (std::find(firstSeen.begin(), firstSeen.end(), id) == firstSeen.end()) firstSeen.push_back(id);
            // Searches from the back for the last row with this id. For ids 7, 8, 7 the search for
            // 7 stops at once, rend minus last is 3, and lastRow becomes 2.
            const auto last = std::find(expected.ids.rbegin(), expected.ids.rend(), id);
            const int lastRow = static_cast<int>(expected.ids.rend() - last) - 1;
            // Compares the row handles, not the cells: the id lookup must give the very row that
            // the list holds.
            ASSERT_EQ(csv.GetLineText(id), csv.GetDataByLine(lastRow)) << "id " << id;
        }
        ASSERT_EQ(csv.Datas().size(), firstSeen.size());
        for (std::size_t k = 0; k < firstSeen.size(); ++k) {
            // A repeated id keeps the position of its first row but maps to its last one.
            ASSERT_EQ(csv.Datas()[k].first, firstSeen[k]);
            ASSERT_EQ(csv.Datas()[k].second, csv.GetLineText(firstSeen[k]));
        }
    }
}

TEST(CsvTest, CopiesShareRowsAndMovedFromTablesAreEmpty) {
    // The quoted cell sends row 1 through the side buffer while row 2 is read from the table text,
    // so both kinds of table row are tested for lifetime.
    CSV csv("T", "id,name\n1,\"a,b\"\n2,c");
    const CSV copy = csv;
    EXPECT_EQ(copy.GetLineText("1"), csv.GetLineText("1"));
    CSV moved = std::move(csv);
    EXPECT_EQ(*moved.GetLineText("1")->Find("name"), "a,b");
    // The rows outlive every table that held them.
    const CSV::Row row = moved.GetLineText("2");
    // Replaces the last table that held the old rows. The handle taken above must keep their store
    // alive, or the next read would touch freed text.
    moved = CSV("T", "id,name\n3,d");
    EXPECT_EQ(*row->Find("name"), "c");
    EXPECT_EQ(moved.Count(), 1);
    // NOLINTNEXTLINE(bugprone-use-after-move): what a moved-from table answers
    EXPECT_EQ(csv.Count(), 0);
    EXPECT_TRUE(csv.Datas().empty());
    EXPECT_EQ(csv.GetLineText("1"), nullptr);
    EXPECT_EQ(csv.Content(), "");
}

TEST(CsvTest, RepeatedIdMapsToLastRowWhileListKeepsBoth) {
    engine::LogCapture capture;
    CSV csv("T", "id,name\n7,first\n7,second\n8,x");
    ASSERT_EQ(csv.Count(), 3);
    EXPECT_EQ(*csv.GetLineText("7")->Find("name"), "second");
    EXPECT_EQ(*csv.GetDataByLine(0)->Find("name"), "first");
    // The id map and the row list share their row objects.
    EXPECT_EQ(csv.GetLineText("7"), csv.GetDataByLine(1));
    // Three rows give two entries, as both rows with id 7 share one.
    ASSERT_EQ(csv.Datas().size(), 2u);
    EXPECT_EQ(csv.Datas()[0].first, "7");
    EXPECT_EQ(csv.Datas()[0].second, csv.GetDataByLine(1));
    EXPECT_EQ(csv.Datas()[1].first, "8");
}

// The type map differs from the rows here: #memo has no cell in a row, yet it keeps its place and
// type in the map. A table without a type row gives an empty map.
TEST(CsvTest, TypeMapKeepsEveryHeaderIncludingCommentedOnes) {
    CSV csv("T", "id,#memo,v\n!int,string,float\n1,x,2");
    EXPECT_EQ(csv.HeaderTypeData().Keys(), (std::vector<std::string>{"id", "#memo", "v"}));
    EXPECT_EQ(*csv.HeaderTypeData().Get("v"), "float");
    CSV untyped("T", "id,v\n1,2");
    EXPECT_TRUE(untyped.HeaderTypeData().Empty());
}

TEST(CsvTest, LookupsByIdAndColumn) {
    CSV csv("T", "id,name,count\n1,a,3\n12,b,4");
    // A numeric id must find the same row as its decimal text.
    EXPECT_EQ(csv.GetLineText(12), csv.GetLineText("12"));
    EXPECT_EQ(csv.GetLineText("99"), nullptr);
    EXPECT_EQ(csv.GetValueByLineAndRow("1", "count"), "3");
    EXPECT_EQ(csv.GetValueByLineAndRow(12, "name"), "b");
    // A missing row and a missing column both read as empty text, so this call cannot tell them
    // from an empty cell; GetLineText can, by returning null.
    EXPECT_EQ(csv.GetValueByLineAndRow("99", "name"), "");
    EXPECT_EQ(csv.GetValueByLineAndRow("1", "missing"), "");
}

// With one row, only index 0 is valid. The tests use the first index past the end and a negative
// one, so both bounds are checked.
TEST(CsvTest, RowByIndexOutsideTheRowsIsAProgrammingError) {
    CSV csv("T", "id,name\n1,a");
    EXPECT_NO_THROW(csv.GetDataByLine(0));
    EXPECT_THROW(csv.GetDataByLine(1), engine::ProgrammingError);
    EXPECT_THROW(csv.GetDataByLine(-1), engine::ProgrammingError);
}

TEST(CsvTest, FindsFirstRowMatchingEveryColumnValuePair) {
    CSV csv("T", "id,kind,level\n1,a,1\n2,b,1\n3,b,2\n4,b,2");
    EXPECT_EQ(*csv.GetDataByNameAndValue("kind", "b")->Find("id"), "2");
    // Row 2 matches kind but has level 1, so the search goes on; rows 3 and 4 match both pairs and
    // the earlier one is returned.
    EXPECT_EQ(*csv.GetDataByNameAndValue(Texts{"kind", "level"}, Texts{"b", "2"})->Find("id"), "3");
    EXPECT_EQ(csv.GetDataByNameAndValue("kind", "c"), nullptr);
    EXPECT_EQ(csv.GetDataByNameAndValue("nope", "b"), nullptr);
    // Lists of different length match nothing, and empty lists also give null rather than the
    // first row.
    EXPECT_EQ(csv.GetDataByNameAndValue(Texts{"kind"}, Texts{"b", "2"}), nullptr);
    EXPECT_EQ(csv.GetDataByNameAndValue(Texts{}, Texts{}), nullptr);
}

// One text fails the length check and the other has a single header. Both must still answer
// lookups as an empty table would.
TEST(CsvTest, TableTooShortOrNarrowAnswersEmpty) {
    engine::LogCapture capture;
    CSV tooShort("T", "a");
    CSV narrow("T", "id\n1");
    for (const CSV* csv : {&tooShort, &narrow}) {
        EXPECT_EQ(csv->Count(), 0);
        EXPECT_TRUE(csv->Datas().empty());
        EXPECT_EQ(csv->GetLineText("1"), nullptr);
        EXPECT_EQ(csv->GetValueByLineAndRow("1", "id"), "");
    }
}

struct QuoteCase {
    std::string value;
    std::string written;
};

// A semicolon is quoted although parsing splits at commas only. Inside quotes each double quote is
// doubled, so a cell of one quote is written as four: the outer pair and the doubled one.
TEST(CsvTest, ToCsvStringQuotesOnlyWhatNeedsIt) {
    const std::vector<QuoteCase> cases = {
        {"plain", "plain"},
        {"", ""},
        {"中文", "中文"},
        {"a;b", "\"a;b\""},
        {"a,b", "\"a,b\""},
        {"x\ny", "\"x\ny\""},
        {"x\ry", "\"x\ry\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CSV::ToCSVString(c.value), c.written) << c.value;
}

TEST(CsvTest, QuotedCellsReadBackAsWritten) {
    // The line break is CR LF because the reader turns a break inside quotes into that form; a
    // lone LF would not come back equal. The empty value sits last, so the text ends in a comma
    // and the final cell must still be read.
    const std::vector<std::string> values = {"a,b", "x\r\ny", "say \"hi\"", "a;b", "\"", ""};
    std::string text = "id,v";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += "\n" + std::to_string(i + 1) + "," + CSV::ToCSVString(values[i]);
    }
    CSV csv("T", text);
    ASSERT_EQ(csv.Count(), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(*csv.GetDataByLine(static_cast<int>(i))->Find("v"), values[i]);
}

TEST(CsvTest, ParseCsvAlwaysSplitsAtCommas) {
    // The separator argument has no effect: with a semicolon passed, a;b stays one cell.
    EXPECT_EQ(CSV::ParseCSV("a;b,c", ';'), (CSV::Rows{{"a;b", "c"}}));
}

TEST(CsvTest, FromBytesReadsInvalidSequencesAsReplacementCharacters) {
    // The length is given explicitly: eight bytes for the header line, three for 1,a and one for
    // the invalid byte.
    CSV csv = CSV::FromBytes("T", std::string("id,name\n1,a\xFF", 12));
    // The three bytes are U+FFFD in UTF-8, which takes the place of the byte FF.
    EXPECT_EQ(*csv.GetLineText("1")->Find("name"), "a\xEF\xBF\xBD");
}

TEST(CsvTest, TextAssetGivesItsNameAndText) {
    engine::LogCapture capture;
    engine::TextAsset asset("id\n1");
    // The table name must come out as Broken, without the folder, and the error message must use
    // that name too.
    asset.SetSource("Config/Broken", "Config/Broken.csv");
    CSV csv(asset);
    EXPECT_EQ(csv.AssetName(), "Broken");
    EXPECT_EQ(csv.Content(), "id\n1");
    EXPECT_TRUE(capture.Has(LogLevel::Error, "【CSV错误】Broken不是正确的csv文件！CSV文件必须包含至少两列！"));
}

}  // namespace
}  // namespace VyrGame
