/*
 * Checks the text forms of ConfigUtil by giving it literal texts and values and comparing what
 * comes back. Lists are split and joined, scalars and enumerations are read from text, and
 * dropdowns are built from a small enumeration, whose registration the name and dropdown tests
 * depend on. The last test sets the source behind TextDropDownItems, which is shared state, and
 * clears it again.
 */
#include "framework_data/config/config_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "framework_data/config/localized_text_source.h"

namespace VyrGame {
namespace {

// Neither member has the value 0, so a failed read, which gives 0, can't be mistaken for a member.
enum class UtilTestLevel { Normal = 1, Hard = 5 };

}  // namespace
}  // namespace VyrGame

ENGINE_REFLECT_ENUM(VyrGame::UtilTestLevel, "Test.UtilTestLevel") {
    t.Value("Normal", VyrGame::UtilTestLevel::Normal);
    t.Value("Hard", VyrGame::UtilTestLevel::Hard);
}

namespace VyrGame {
namespace {

using Texts = std::vector<std::string>;

struct SplitCase {
    std::string text;
    Texts array;   // Parser2Array: ';', empty items dropped
    Texts values;  // ParserValueList: '#', empty items kept
};

// Each text goes through both splits, because a group must survive whichever separator is used:
// "1#2#{3;4}" stays one item for ';', as its only ';' is inside braces, and gives three for '#'.
TEST(ConfigUtilTest, ListsKeepBraceGroupsAndQuotedSpansWhole) {
    const std::vector<SplitCase> cases = {
        {"", {}, {}},
        {"a;b;;c", {"a", "b", "c"}, {"a;b;;c"}},
        {"a;{b;c};d", {"a", "{b;c}", "d"}, {"a;{b;c};d"}},
        {"1#2#{3;4}", {"1#2#{3;4}"}, {"1", "2", "{3;4}"}},
        {"1##2#", {"1##2#"}, {"1", "", "2", ""}},
        {"{a#b}#{c;d}#e", {"{a#b}#{c;d}#e"}, {"{a#b}", "{c;d}", "e"}},
        {"{x;{y;z}};w", {"{x;{y;z}}", "w"}, {"{x;{y;z}};w"}},
        {"a;\"b;c\";d", {"a", "\"b;c\"", "d"}, {"a;\"b;c\";d"}},
        {"\"x#y\"#z", {"\"x#y\"#z"}, {"\"x#y\"", "z"}},
        // A quoted span runs from the first to the last quote of its line;
        // on a later line a span reads back as the first one.
        {"\"a;b\";x;\"c;d\"", {"\"a;b\";x;\"c;d\""}, {"\"a;b\";x;\"c;d\""}},
        {"\"a;b\"\n\"c;d\"", {"\"a;b\"\n\"a;b\""}, {"\"a;b\"\n\"a;b\""}},
        {"{1;2};{3;4};{5;6}", {"{1;2}", "{3;4}", "{5;6}"}, {"{1;2};{3;4};{5;6}"}},
        {"$1;2$", {"$1", "2$"}, {"$1;2$"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigUtil::Parser2Array(c.text), c.array) << c.text;
        EXPECT_EQ(ConfigUtil::Parser2List(c.text), c.array) << c.text;
        EXPECT_EQ(ConfigUtil::ParserValueList(c.text), c.values) << c.text;
    }
}

// Braces give no protection here, so "{a$b}" falls apart into "{a" and "b}". Empty text gives one
// empty item, where the '#' split of empty text gives none.
TEST(ConfigUtilTest, SubValuesSplitPlainlyAtEveryDollar) {
    EXPECT_EQ(ConfigUtil::ParserSubValueList("a$b$$c"), (Texts{"a", "b", "", "c"}));
    EXPECT_EQ(ConfigUtil::ParserSubValueList("{a$b}"), (Texts{"{a", "b}"}));
    EXPECT_EQ(ConfigUtil::ParserSubValueList(""), (Texts{""}));
    EXPECT_EQ(ConfigUtil::ParserValueList("a$b", ParserType::subValue), (Texts{"a", "b"}));
    EXPECT_EQ(ConfigUtil::ParserValueList("a#b", ParserType::normal), (Texts{"a", "b"}));
    EXPECT_TRUE(ConfigUtil::ParserValueList("a#b", ParserType::normalSub).empty());
}

// Spaces around a number are accepted, but " false" is not trimmed and so reads true. The comma in
// "1,5" is passed over rather than taken as a decimal point, which gives 15.
TEST(ConfigUtilTest, ScalarsAndVectors) {
    EXPECT_EQ(ConfigUtil::ToInt(" 7 "), 7);
    EXPECT_EQ(ConfigUtil::ToInt("7.5"), 0);
    EXPECT_EQ(ConfigUtil::ToFloat("1,5"), 15.0f);
    EXPECT_EQ(ConfigUtil::ToFloat("x"), 0.0f);
    const std::vector<std::pair<std::string, bool>> bools = {
        {"", false}, {"0", false}, {"false", false}, {"FALSE", false}, {"no", true}, {"1", true}, {"00", true}, {" false", true},
    };
    for (const auto& [text, value] : bools) EXPECT_EQ(ConfigUtil::ToBool(text), value) << text;

    // The empty item is dropped before the numbers are read but "x" is kept as 0, so "1;x;;3"
    // gives three numbers and the 3 moves up one place.
    EXPECT_EQ(ConfigUtil::Parser2IntList("1;x;;3"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(ConfigUtil::Array2Text({"a", "b", ""}), "a;b;");

    const std::vector<std::pair<std::string, engine::Vector3>> vectors = {
        {"1#2", {1, 2, 0}}, {"1", {0, 0, 0}}, {"x#2#3", {0, 2, 3}}, {"1.5#-2#0.25#9", {1.5f, -2, 0.25f}}, {"", {0, 0, 0}},
    };
    for (const auto& [text, v] : vectors) {
        const engine::Vector3 got = ConfigUtil::Parser2Vector3(text);
        EXPECT_EQ(got.x, v.x) << text;
        EXPECT_EQ(got.y, v.y) << text;
        EXPECT_EQ(got.z, v.z) << text;
    }
}

TEST(ConfigUtilTest, EnumsFromText) {
    EXPECT_EQ(ConfigUtil::ToIntEnum<UtilTestLevel>("5"), UtilTestLevel::Hard);
    EXPECT_EQ(ConfigUtil::ToStringEnum<UtilTestLevel>("Hard"), UtilTestLevel::Hard);
    EXPECT_EQ(static_cast<int>(ConfigUtil::ToStringEnum<UtilTestLevel>("hard")), 0);
}

// Only "b;c" gets braces: "{d;e}" and the quoted text already come through a ';' split whole, and
// wrapping them again would add a level.
TEST(ConfigUtilTest, ValueListToTextBracesElementsThatWouldSplit) {
    Texts values = {"a", "b;c", "{d;e}", "\"f;g\"", ""};
    EXPECT_EQ(ConfigUtil::ValueListToText(values, true), "a#{b;c}#{d;e}#\"f;g\"#");
    // The caller's list is changed in place.
    EXPECT_EQ(values[1], "{b;c}");
    EXPECT_EQ(values[2], "{d;e}");
    Texts again = {"a", "b;c"};
    EXPECT_EQ(ConfigUtil::ValueListToText(again, false), "a#{b;c}");

    Texts sub = {"a", "b;c"};
    EXPECT_EQ(ConfigUtil::ValueListToText(sub, ParserType::subValue, true), "a$b;c");
    EXPECT_EQ(ConfigUtil::ValueListToText(sub, ParserType::normalSub, true), "");
    EXPECT_EQ(ConfigUtil::SubValueListToText({"1", "2"}), "1$2");
}

// The braces added on writing stay on the item when it is read. A reader gets "{x;y}" and has to
// take them off before splitting at ';', as the second check shows by getting one item back.
TEST(ConfigUtilTest, ValueListTextReadsBackAsTheSameList) {
    Texts values = {"1", "x;y", "z"};
    const std::string text = ConfigUtil::ValueListToText(values, true);
    EXPECT_EQ(ConfigUtil::ParserValueList(text), (Texts{"1", "{x;y}", "z"}));
    EXPECT_EQ(ConfigUtil::Parser2Array("{x;y}"), (Texts{"{x;y}"}));
}

TEST(ConfigUtilTest, KeyDatasToTextJoinsByCodec) {
    EXPECT_EQ(ConfigUtil::KeyDatasToText(std::vector<int>{1, 2}, ParserType::subValue, true), "{1$2}");
    EXPECT_EQ(ConfigUtil::KeyDatasToText(std::vector<int>{1, 2}), "1;2");
    EXPECT_EQ(ConfigUtil::KeyDatasToText(std::vector<float>{0.5f, 2.0f}, ParserType::normalSub), "0.5 2");
    // The loop in KeyDatasToText names the element type, so the proxies of vector<bool> become
    // real bools and get the text for bool.
    EXPECT_EQ(ConfigUtil::KeyDatasToText(std::vector<bool>{true, false}), "True;False");
    EXPECT_EQ(ConfigUtil::KeyDatasToText(std::vector<UtilTestLevel>{UtilTestLevel::Hard}), "Hard");
    EXPECT_EQ(ConfigUtil::KeyDatasChildToText(std::vector<std::string>{"a", "b"}), "{a;b}");
    EXPECT_EQ(ConfigUtil::KeyDatasToText(std::vector<std::string>{}), "");
}

// The two dropdown forms hold the same pair the other way round: the items put the label first,
// the lists the value, and only the items open with "None".
TEST(ConfigUtilTest, EnumDropdowns) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find<UtilTestLevel>();
    EXPECT_EQ(ConfigUtil::GetIntEnumDropdownItems<UtilTestLevel>(),
              (ValueDropdownList{{"None", ""}, {"1(Normal)", "1"}, {"5(Hard)", "5"}}));
    EXPECT_EQ(ConfigUtil::GetIntEnumDropdownList(type),
              (std::vector<PopUpDataCollection>{{"1", "1(Normal)"}, {"5", "5(Hard)"}}));
    EXPECT_EQ(ConfigUtil::GetStringEnumDropdownItems<UtilTestLevel>(),
              (ValueDropdownList{{"None", ""}, {"Normal", "Normal"}, {"Hard", "Hard"}}));
    EXPECT_EQ(ConfigUtil::GetStringEnumDropdownList(type),
              (std::vector<PopUpDataCollection>{{"Normal", "Normal"}, {"Hard", "Hard"}}));
    EXPECT_EQ(ConfigUtil::GetStringEnumDropdownItems(nullptr), (ValueDropdownList{{"None", ""}}));
    EXPECT_EQ(ConfigUtil::GetIntEnumDropdownItems(nullptr), (ValueDropdownList{{"None", ""}}));
    EXPECT_EQ(ConfigUtil::LevelDropDownItems(), (ValueDropdownList{{"", ""}}));
}

TEST(ConfigUtilTest, TextDropdownComesFromTheLocalizationSource) {
    EXPECT_TRUE(ConfigUtil::TextDropDownItems().empty());
    LocalizedTextSource::SetTextDropdown([] { return ValueDropdownList{{"1014(Quit?)", "1014"}}; });
    EXPECT_EQ(ConfigUtil::TextDropDownItems(), (ValueDropdownList{{"1014(Quit?)", "1014"}}));
    // The first check of this test holds only while no source is set, so without this line a
    // repeated run in one process would fail there.
    LocalizedTextSource::SetTextDropdown(nullptr);
}

}  // namespace
}  // namespace VyrGame
