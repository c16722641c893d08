/*
 * Checks what the typed getters return for present, empty, absent and malformed cells. Most tests
 * build a small row by hand and point a line at it; the last takes its rows from a parsed table
 * and moves one line between them. The row is declared before the line that views it, since the
 * line holds only a pointer.
 */
#include "framework_data/config/csv_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "framework_data/config/csv.h"

namespace VyrGame {
namespace {

enum class LineTestMood { Calm = 1, Angry = 2 };

}  // namespace
}  // namespace VyrGame

// Supplies the names GetStringEnum matches against. GetIntEnum only casts a number and does not
// need them.
ENGINE_REFLECT_ENUM(VyrGame::LineTestMood, "Test.LineTestMood") {
    t.Value("Calm", VyrGame::LineTestMood::Calm);
    t.Value("Angry", VyrGame::LineTestMood::Angry);
}

namespace VyrGame {
namespace {

TEST(CsvLineTest, TextGettersTellAbsentColumnsFromEmptyCells) {
    CSVRow row{{"id", "1"}, {"empty", ""}};
    CSVLine line(&row);
    EXPECT_EQ(line.GetString("id"), "1");
    EXPECT_EQ(line.GetString("missing"), "");
    EXPECT_EQ(line.Get("missing", "dflt"), "dflt");
    EXPECT_EQ(line.Get("empty", "dflt"), "");
}

// One cell text read by both number getters. No listed cell spells the number 5, so an expected 5
// shows that the default was taken.
struct NumberCellCase {
    std::string cell;
    int asInt;        // Get(key, 5)
    float asFloat;    // Get(key, 5.0f)
};

TEST(CsvLineTest, NumberCellsFallBackToTheDefault) {
    const std::vector<NumberCellCase> cases = {
        {"12", 12, 12.0f},
        {" 12 ", 12, 12.0f},
        {"-3", -3, -3.0f},
        {"1.5", 5, 1.5f},
        {"1,5", 5, 15.0f},
        {"", 5, 5.0f},
        {"x", 5, 5.0f},
        {"1e2", 5, 100.0f},
    };
    // The two readings part at "1,5": as a whole number it is refused and gives 5, while as a
    // float the comma is dropped and it gives 15. "1e2" likewise gives 5 and 100.
    for (const auto& c : cases) {
        CSVRow row{{"v", c.cell}};
        CSVLine line(&row);
        EXPECT_EQ(line.Get("v", 5), c.asInt) << c.cell;
        EXPECT_EQ(line.Get("v", 5.0f), c.asFloat) << c.cell;
    }
    CSVRow row{{"v", "1.5"}};
    CSVLine line(&row);
    EXPECT_EQ(line.GetInt("v"), 0);
    EXPECT_EQ(line.GetInt("missing"), 0);
    EXPECT_EQ(line.Get("missing", 9), 9);
    EXPECT_EQ(line.GetFloat("missing"), 0.0f);
    EXPECT_EQ(line.Get("missing", 2.5f), 2.5f);
}

TEST(CsvLineTest, BooleanCells) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true}, {"true", true}, {"TRUE", true}, {"True", true}, {"yes", false},
        {"0", false}, {"", false}, {" true", false}, {"11", false}, {"truth", false},
    };
    for (const auto& [cell, value] : cases) {
        CSVRow row{{"b", cell}};
        EXPECT_EQ(CSVLine(&row).GetBool("b"), value) << cell;
    }
    CSVRow row{{"b", "1"}};
    EXPECT_FALSE(CSVLine(&row).GetBool("missing"));
}

TEST(CsvLineTest, EnumsByNumberAndByName) {
    CSVRow row{{"mood", "2"}, {"odd", "7"}};
    CSVLine line(&row);
    EXPECT_EQ(line.GetIntEnum<LineTestMood>("mood"), LineTestMood::Angry);
    // 7 belongs to no member and still comes through, as the cast has no range check. An absent
    // column gives 0, which is no member here either.
    EXPECT_EQ(static_cast<int>(line.GetIntEnum<LineTestMood>("odd")), 7);
    EXPECT_EQ(static_cast<int>(line.GetIntEnum<LineTestMood>("missing")), 0);

    EXPECT_EQ(CSVLine::GetStringEnum<LineTestMood>("Calm"), LineTestMood::Calm);
    // White space around a name is ignored, but its letter case is not.
    EXPECT_EQ(CSVLine::GetStringEnum<LineTestMood>(" Angry "), LineTestMood::Angry);
    EXPECT_EQ(CSVLine::GetStringEnum<LineTestMood>("calm"), std::nullopt);
    EXPECT_EQ(CSVLine::GetStringEnum<LineTestMood>("Sad"), std::nullopt);
    EXPECT_EQ(CSVLine::GetStringEnum<LineTestMood>(""), std::nullopt);
    // A number names a value even without a member.
    EXPECT_EQ(static_cast<int>(*CSVLine::GetStringEnum<LineTestMood>("40")), 40);
}

TEST(CsvLineTest, ViewsWhicheverRowItIsPointedAt) {
    CSV csv("T", "id,#memo,name\n1,m,a\n2,n,b");
    CSVLine line;
    // A line without a row reads like a row without columns, so no getter needs SetData to be
    // called first.
    EXPECT_EQ(line.GetString("id"), "");
    EXPECT_TRUE(line.GetKeys().empty());
    line.SetData(csv.GetDataByLine(0).get());
    EXPECT_EQ(line.GetString("name"), "a");
    line.SetData(csv.GetDataByLine(1).get());
    EXPECT_EQ(line.GetString("name"), "b");
    // The "#memo" column does not appear among the keys, yet "name" still reads the third cell of
    // its line.
    EXPECT_EQ(line.GetKeys(), (std::vector<std::string>{"id", "name"}));
}

}  // namespace
}  // namespace VyrGame
