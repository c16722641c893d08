/*
 * Checks that parsing a table and writing it again gives the same text, and that edits reach only
 * the written copy. Each test parses a literal into a CSV, hands it to a CSVWriteFile and compares
 * the output, either as exact text or by parsing it again.
 */
#include "framework_data/config/csv_write_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"

namespace VyrGame {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the rows into plain pairs so that two tables compare by cell text and column order rather
// than by row pointer.
std::vector<Pairs> RowsOf(const CSV& csv) {
    std::vector<Pairs> rows;
    for (const auto& row : csv.LineDatas()) {
        Pairs pairs;
        for (std::size_t i = 0; i < row->Size(); ++i) pairs.emplace_back(row->Keys()[i], row->Values()[i]);
        rows.push_back(std::move(pairs));
    }
    return rows;
}

// Only cells that need quotes have them here: one holds a comma, one a line break. With no final
// newline, an exact match also proves that none is added.
const char* const kTable =
    "id,name,count\n"
    "#编号,名称,数量\n"
    "!string,string,int\n"
    "1,apple,3\n"
    "2,\"a,b\",4\n"
    "3,\"x\r\ny\",5";

TEST(CsvWriteFileTest, UnchangedTableWritesBackItsOwnText) {
    CSV csv("T", kTable);
    const std::string written = CSVWriteFile(csv).GetResultString();
    EXPECT_EQ(written, kTable);
    CSV reread("T", written);
    EXPECT_EQ(reread.Headers(), csv.Headers());
    EXPECT_EQ(reread.Comments(), csv.Comments());
    EXPECT_EQ(reread.HeaderTypes(), csv.HeaderTypes());
    EXPECT_EQ(RowsOf(reread), RowsOf(csv));
}

TEST(CsvWriteFileTest, ChangedCellsAreQuotedAndReadBackAsOneCell) {
    CSV csv("T", kTable);
    CSVWriteFile writer(csv);
    writer.ChangeCellValue("1", "name", "pear,\"ripe\"\nsweet");
    writer.ChangeCellValue("3", "count", "6");
    CSV reread("T", writer.GetResultString());
    // The bare \n of the edit reads back as \r\n, while the \r\n already in row 3 does not gain a
    // second \r.
    EXPECT_EQ(reread.GetValueByLineAndRow("1", "name"), "pear,\"ripe\"\r\nsweet");
    EXPECT_EQ(reread.GetValueByLineAndRow("2", "name"), "a,b");
    EXPECT_EQ(reread.GetValueByLineAndRow("3", "name"), "x\r\ny");
    EXPECT_EQ(reread.GetValueByLineAndRow("3", "count"), "6");
    // The table it was made from is untouched.
    EXPECT_EQ(csv.GetValueByLineAndRow("1", "name"), "apple");
}

TEST(CsvWriteFileTest, UnknownIdOrColumnChangesNothing) {
    CSV csv("T", kTable);
    CSVWriteFile writer(csv);
    writer.ChangeCellValue("9", "name", "ghost");
    writer.ChangeCellValue("1", "colour", "red");
    EXPECT_EQ(writer.GetResultString(), kTable);
}

// Both lines with id 7 come out as 7,,second: the later row's name replaces "first", and the #memo
// cells are emptied although their header stays.
TEST(CsvWriteFileTest, RepeatedIdsAndCommentedColumnsFollowTheKeptRow) {
    engine::LogCapture capture;
    CSV csv("T", "id,#memo,name\n7,m1,first\n7,m2,second");
    EXPECT_EQ(CSVWriteFile(csv).GetResultString(), "id,#memo,name\n7,,second\n7,,second");
}

// The quotes must enclose the marker as well; quoting the cell first would give #"a,b" instead.
TEST(CsvWriteFileTest, MarkerJoinsTheFirstCellBeforeQuoting) {
    CSV csv("T", "id,name\n\"#a,b\",c\n!int,string\n1,x");
    EXPECT_EQ(CSVWriteFile(csv).GetResultString(), "id,name\n\"#a,b\",c\n!int,string\n1,x");
}

TEST(CsvWriteFileTest, WritesTheFileAtomically) {
    engine::testing::TempFolder folder;
    const auto path = folder / "Items.csv";
    CSV csv("T", kTable);
    CSVWriteFile writer(csv);
    ASSERT_TRUE(writer.WriteToFile(path));
    EXPECT_EQ(engine::ReadWholeFile(path).data, kTable);

    // Makes the writer's text differ from the file, so that the check after the failure can tell
    // an untouched file from a rewritten one.
    writer.ChangeCellValue("1", "name", "changed");
    engine::LogCapture capture;
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    EXPECT_FALSE(writer.WriteToFile(path));
    engine::AtomicFileFaults::Reset();
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("CSV write failed: "));
    // A failed write leaves the earlier file whole.
    EXPECT_EQ(engine::ReadWholeFile(path).data, kTable);
    // A single entry means the failed write left no temporary file behind.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Items.csv"}));
}

}  // namespace
}  // namespace VyrGame
