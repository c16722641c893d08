/*
 * Checks that composite cell values survive the way from text to fields and back, and what the
 * JSON helpers and editor attributes give. Small subclasses cover the paths of the base class: one
 * writes nothing and falls back to its source text, one mirrors its reads in its writes, one nests
 * another value and a list. Text enters through Init or the ConfigUtil parsers and leaves through
 * GetTableStringData. Two types are also registered, so that values can be made from a type
 * description and records read as JSON.
 */
#include "framework_data/config/base_key_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/config/config_util.h"
#include "framework_data/config/editor_attributes.h"

namespace VyrGame {
namespace {

// Reads nothing into fields and writes nothing back.
class RawKeyData : public BaseKeyData {
  protected:
    void OnRead() override {}
    // With nothing written, an export has no values to join and gives the text from Init instead.
    void OnWrite() const override {}
};

// A position and a name.
class SpotKeyData : public BaseKeyData {
  public:
    std::string name;
    int x = 0;
    float scale = 0.0f;

    // Exposes the export hook for the test of writes outside an export.
    void WriteOutside() const { WriteData("stray"); }

  protected:
    void OnRead() override {
        name = GetString(0);
        x = GetInt(1);
        scale = GetFloat(2);
    }
    void OnWrite() const override {
        // Same order as the indices in OnRead; a swap here would move values to other positions
        // when the text is read again.
        WriteData(name);
        WriteData(x);
        WriteData(scale);
    }
};

// Nests a spot and a list.
class RouteKeyData : public BaseKeyData {
  public:
    SpotKeyData from;
    std::vector<int> stops;

  protected:
    void OnRead() override {}
    void OnWrite() const override {
        // One call per value: the spot becomes one text and the whole list another.
        WriteData(from);
        WriteData(stops);
    }
};

struct SpotRecord {
    int value = 0;
};

}  // namespace
}  // namespace VyrGame

// The base link is what lets a SpotKeyData be made from its TypeInfo as a BaseKeyData; SpotRecord
// has none, so the same call gives null for it.
ENGINE_REFLECT(VyrGame::SpotKeyData, "Test.SpotKeyData") { t.Base<VyrGame::BaseKeyData>(); }
ENGINE_REFLECT(VyrGame::SpotRecord, "Test.SpotRecord") { t.Field("value", &VyrGame::SpotRecord::value); }

namespace VyrGame {
namespace {

TEST(BaseKeyDataTest, ReadsValuesByIndex) {
    RawKeyData data;
    data.Init("1#2#x", ParserType::normal);
    EXPECT_EQ(data.GetInt(0), 1);
    // "x" is no number and reads as 0, as an index outside the values would.
    EXPECT_EQ(data.GetInt(2), 0);
    EXPECT_EQ(data.GetString(1), "2");
    EXPECT_EQ(data.GetString(5), "");
    EXPECT_EQ(data.GetString(-1), "");
    EXPECT_TRUE(data.HasData(2));
    EXPECT_FALSE(data.HasData(3));
    EXPECT_FALSE(data.HasData(-1));
    EXPECT_TRUE(data.GetBool(0));
    // Index 7 gives empty text, which counts as false.
    EXPECT_FALSE(data.GetBool(7));
    EXPECT_EQ(data.Text(), "1#2#x");
    EXPECT_EQ(data.GetParserType(), ParserType::normal);
    EXPECT_EQ(data.Error(), "");
}

TEST(BaseKeyDataTest, ExportWithoutWritesGivesTheSourceText) {
    RawKeyData data;
    data.Init("a#{b;c}", ParserType::normal);
    EXPECT_EQ(data.GetTableStringData(), "a#{b;c}");
    EXPECT_EQ(ConfigUtil::KeyDataToText(data, true), "a#{b;c}");
}

TEST(BaseKeyDataTest, ExportJoinsWrittenValuesByCodec) {
    auto spot = ConfigUtil::ParserToKeyData<SpotKeyData>("door#3#1.5");
    EXPECT_EQ(spot->name, "door");
    EXPECT_EQ(spot->x, 3);
    EXPECT_FLOAT_EQ(spot->scale, 1.5f);
    spot->x = 4;
    // The 4 shows that the export takes the fields, not the kept source text "door#3#1.5".
    EXPECT_EQ(spot->GetTableStringData(), "door#4#1.5");
    EXPECT_EQ(spot->GetTableStringData(ParserType::subValue), "door$4$1.5");
    // ConfigUtil::ValueListToText has no form for normalSub, so the written values give empty
    // text.
    EXPECT_EQ(spot->GetTableStringData(ParserType::normalSub), "");
    // Writes outside an export are dropped, before and after one.
    spot->WriteOutside();
    EXPECT_EQ(spot->GetTableStringData(), "door#4#1.5");

    auto sub = ConfigUtil::ParserToKeyData<SpotKeyData>("gate$2$0.5", ParserType::subValue);
    EXPECT_EQ(sub->name, "gate");
    EXPECT_EQ(sub->ToTextValue({"p", "q"}), "p$q");
}

TEST(BaseKeyDataTest, NestedValuesAndListsAreBracedInTheExport) {
    RouteKeyData route;
    route.from.Init("a#1#2", ParserType::normal);
    route.stops = {5, 6};
    // "5;6" holds a list separator, so ValueListToText braces it and it stays one value; "a#1#2"
    // holds none and joins in flat, adding three values.
    EXPECT_EQ(route.GetTableStringData(), "a#1#2#{5;6}");
    std::vector<std::shared_ptr<SpotKeyData>> spots = {ConfigUtil::ParserToKeyData<SpotKeyData>("b#2#0"), nullptr};
    // The null element gives empty text but keeps its place, hence the separator before the
    // closing brace.
    EXPECT_EQ(ConfigUtil::KeyDatasToText(spots, ParserType::normal, true), "{b#2#0;}");
}

TEST(BaseKeyDataTest, ParsesListsOfKeyDataAndMakesRegisteredTypes) {
    auto list = ConfigUtil::ParserToKeyDatas<SpotKeyData>("a#1;;b#2");
    // The empty entry between the two semicolons is dropped, so b is at index 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->name, "b");
    auto fromValues = ConfigUtil::ParserToKeyData<SpotKeyData>(std::vector<std::string>{"c", "3", "1"});
    EXPECT_EQ(fromValues->x, 3);

    const engine::TypeInfo* spotType = engine::TypeRegistry::Instance().Find<SpotKeyData>();
    ASSERT_NE(spotType, nullptr);
    auto made = ConfigUtil::ParserToKeyData<BaseKeyData>("d#4#0", ParserType::normal, *spotType);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTableStringData(), "d#4#0");
    auto many = ConfigUtil::ParserToKeyDatas<BaseKeyData>("e#1;f#2", ParserType::normal, *spotType);
    EXPECT_EQ(many.size(), 2u);
    // A type that is not a key data cannot be made as one.
    const engine::TypeInfo* recordType = engine::TypeRegistry::Instance().Find<SpotRecord>();
    EXPECT_EQ(ConfigUtil::ParserToKeyData<BaseKeyData>("x", ParserType::normal, *recordType), nullptr);

    SpotKeyData init;
    ConfigUtil::InitKeyData(init, "g#7#0");
    EXPECT_EQ(init.x, 7);
}

TEST(BaseKeyDataTest, JsonHelpersLogReadErrors) {
    SpotRecord record;
    record.value = 3;
    EXPECT_EQ(BaseKeyData::ToJson(record), "{\"value\":3}");
    EXPECT_EQ(BaseKeyData::FromJson<SpotRecord>("{\"value\":9}")->value, 9);
    engine::LogCapture capture;
    EXPECT_FALSE(BaseKeyData::FromJson<SpotRecord>("{broken").has_value());
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_TRUE(capture.Entries().front().text.rfind("[Error]", 0) == 0);
}

TEST(EditorAttributesTest, HoldTheirData) {
    EnumStringAttribute none(typeid(ParserType), true, {});
    EXPECT_FALSE(none.excludeList.has_value());
    EXPECT_FALSE(none.IsExclude("normal"));
    EnumStringAttribute some(typeid(ParserType), false, {"normalSub"});
    EXPECT_TRUE(some.IsExclude("normalSub"));
    EXPECT_FALSE(some.IsExclude("normal"));

    VyrValueDropdownAttribute plain;
    EXPECT_TRUE(plain.SetValueDropdown().empty());
    VyrValueDropdownAttribute byFunction([] { return ValueDropdownList{{"a", "1"}}; });
    EXPECT_EQ(byFunction.SetValueDropdown(), (ValueDropdownList{{"a", "1"}}));
    VyrValueDropdownAttribute byMember("Items");
    EXPECT_EQ(byMember.MemberName, "Items");

    VyrOnValueChangedAttribute changed("OnLevelChanged");
    EXPECT_EQ(changed.MethodName(), "OnLevelChanged");
    EXPECT_TRUE(changed.InvokeOnUndoRedo);
    EXPECT_FALSE(changed.InvokeOnInitialize);
    PopupStringAttribute popup("names", {"a", "b"});
    EXPECT_EQ(popup.StringDatas(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ConfigAttribute(typeid(int)).dataField, "SelectionIdList");
    EXPECT_EQ(LocalizeIdAttribute().maxChar, 30);
    EXPECT_TRUE(FileSelectionAttribute("Assets").recursive);
}

}  // namespace
}  // namespace VyrGame
