/*
 * Pins down the exact text JsonUtil writes, what it reads back, and what reaches the log when a
 * read fails. An enum and a record are registered for reflection first, since the tests need field
 * tables and a type that can be found by name. Tests that care about logging create a LogCapture
 * before the calls they check and then count its entries, so where the capture is declared decides
 * which calls are counted.
 */
#include "framework_data/util/json_util.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/ordered_map.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"

namespace json_util_test {

// Blue jumps to 5 so that its written integer can't be mistaken for its position, 2.
enum class Colour { Red = 0, Green = 1, Blue = 5 };

// The defaults of count and name differ from zero and empty, so a default that survived a read is
// distinguishable from a cleared member.
struct Probe {
    int count = 7;
    std::string name = "start";
    bool flag = false;
    std::vector<int> list;
};

}  // namespace json_util_test

ENGINE_REFLECT_ENUM(json_util_test::Colour, "JsonUtilTest.Colour") {
    t.Value("Red", json_util_test::Colour::Red);
    t.Value("Green", json_util_test::Colour::Green);
    t.Value("Blue", json_util_test::Colour::Blue);
}

// Keeps the same order as the struct's members; the expected text of a written Probe depends on
// it.
ENGINE_REFLECT(json_util_test::Probe, "JsonUtilTest.Probe") {
    t.Field("count", &json_util_test::Probe::count);
    t.Field("name", &json_util_test::Probe::name);
    t.Field("flag", &json_util_test::Probe::flag);
    t.Field("list", &json_util_test::Probe::list);
}

namespace VyrGame {
namespace {

using json_util_test::Colour;
using json_util_test::Probe;
using StringMap = engine::OrderedMap<std::string, std::string>;

// Each value is written under the key "k", compared byte for byte, then read back, so an escape
// that is written correctly but parsed wrongly fails too.
TEST(JsonUtilTest, StringsAreEscapedMinimally) {
    struct Case {
        const char* name;
        std::string value;
        std::string json;
    };
    const Case cases[] = {
        {"quote and backslash", "a\"b\\c", R"({"k":"a\"b\\c"})"},
        {"short escapes", "\b\t\n\f\r", R"({"k":"\b\t\n\f\r"})"},
        {"other control characters", std::string("\x01\x1f\x00", 3), R"({"k":"\u0001\u001f\u0000"})"},
        {"next line U+0085", "x\xC2\x85y", R"({"k":"x\u0085y"})"},
        {"line separator U+2028", "x\xE2\x80\xA8y", R"({"k":"x\u2028y"})"},
        {"paragraph separator U+2029", "\xE2\x80\xA9", R"({"k":"\u2029"})"},
        {"delete and slash stay raw", "\x7f/", "{\"k\":\"\x7f/\"}"},
        {"Chinese text stays raw", "第二天", "{\"k\":\"第二天\"}"},
        {"characters beyond the BMP stay raw", "\xF0\x9F\x98\x80", "{\"k\":\"\xF0\x9F\x98\x80\"}"},
    };
    for (const Case& c : cases) {
        StringMap map;
        map.Set("k", c.value);
        const std::string text = JsonUtil::ToJson(map);
        EXPECT_EQ(text, c.json) << c.name;
        auto back = JsonUtil::FromJson<StringMap>(text);
        ASSERT_TRUE(back.ok) << c.name;
        // Asserted, not merely expected, because the comparison below dereferences the value.
        ASSERT_TRUE(back.value) << c.name;
        EXPECT_EQ(*back.value, map) << c.name;
    }
}

TEST(JsonUtilTest, DictionariesKeepTheirOrderAndNestedJsonTextRoundTrips) {
    engine::LogCapture log;
    StringMap empty;
    EXPECT_EQ(JsonUtil::ToJson(empty), "{}");
    auto emptyBack = JsonUtil::FromJson<StringMap>("{}");
    ASSERT_TRUE(emptyBack.value);
    EXPECT_TRUE(emptyBack.value->Empty());

    // A section's JSON text kept as a string value.
    StringMap store;
    // The keys are deliberately out of alphabetical order: a container that sorted them would put
    // Alpha first and fail both the text and the key check.
    store.Set("Zeta", "1");
    store.Set("DoorData", R"({"doors":[1,2],"name":"门"})");
    store.Set("Alpha", "");
    const std::string text = JsonUtil::ToJson(store);
    // The inner quotes gain one backslash each while 门 stays raw; reading back must remove exactly
    // that one layer.
    EXPECT_EQ(text, R"({"Zeta":"1","DoorData":"{\"doors\":[1,2],\"name\":\"门\"}","Alpha":""})");
    auto back = JsonUtil::FromJson<StringMap>(text);
    ASSERT_TRUE(back.value);
    EXPECT_EQ(back.value->Keys(), (std::vector<std::string>{"Zeta", "DoorData", "Alpha"}));
    EXPECT_EQ(*back.value->Get("DoorData"), R"({"doors":[1,2],"name":"门"})");
    // The capture spans the whole test, so none of the reads above may log an error, including the
    // one of an empty object.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// Tells a member that is present but null apart from one that is absent: "none" must still be a
// key after the round trip, with no value in it.
TEST(JsonUtilTest, NullValuesAreWrittenAsNullAndReadBackAsNull) {
    engine::OrderedMap<std::string, std::optional<std::string>> map;
    map.Set("set", std::optional<std::string>("v"));
    map.Set("none", std::optional<std::string>());
    const std::string text = JsonUtil::ToJson(map);
    EXPECT_EQ(text, R"({"set":"v","none":null})");
    auto back = JsonUtil::FromJson<engine::OrderedMap<std::string, std::optional<std::string>>>(text);
    ASSERT_TRUE(back.value);
    ASSERT_TRUE(back.value->Contains("none"));
    EXPECT_FALSE(back.value->Get("none")->has_value());
    // The first star reaches the stored optional, the second the string inside it.
    EXPECT_EQ(**back.value->Get("set"), "v");
}

TEST(JsonUtilTest, EmptyTextIsNullForClassTargetsAndAnErrorForPlainValues) {
    engine::LogCapture log;
    // Class, dictionary, list and optional targets: null, no error.
    EXPECT_TRUE(JsonUtil::FromJson<StringMap>("").isNull());
    EXPECT_TRUE(JsonUtil::FromJson<std::vector<int>>("").isNull());
    EXPECT_TRUE(JsonUtil::FromJson<Probe>("").isNull());
    EXPECT_TRUE(JsonUtil::FromJson<Probe>("null").isNull());
    // Text of nothing but spaces counts as empty, and a string target can be null like the class
    // targets.
    EXPECT_TRUE(JsonUtil::FromJson<std::string>("  ").isNull());
    EXPECT_TRUE(JsonUtil::FromJson(std::string_view()).isNull());
    // Checked before the failing reads so that the later count of 3 belongs to them alone.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    // Plain values: an error, logged through the trace hook.
    auto number = JsonUtil::FromJson<int>("");
    EXPECT_FALSE(number.ok);
    EXPECT_FALSE(JsonUtil::FromJson<bool>("").ok);
    EXPECT_FALSE(JsonUtil::FromJson<Colour>("").ok);
    // One entry each for int, bool and Colour; a read that logged twice would show up here.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[Error]" + number.error));
}

// The text omits count, which must stay 7, and carries a nested unknown member that has to be
// skipped as a whole for the list after it to be read.
TEST(JsonUtilTest, RecordsKeepDefaultsForMissingMembersAndSkipUnknownOnes) {
    auto probe = JsonUtil::FromJson<Probe>(R"({"name":"read","unknown":{"deep":[1]},"list":[3,4]})");
    ASSERT_TRUE(probe.value);
    EXPECT_EQ(probe.value->count, 7);
    EXPECT_EQ(probe.value->name, "read");
    EXPECT_EQ(probe.value->list, (std::vector<int>{3, 4}));
    Probe written;
    written.list = {1};
    // Untouched defaults are written as well, so flag appears as false instead of being left out.
    EXPECT_EQ(JsonUtil::ToJson(written), R"({"count":7,"name":"start","flag":false,"list":[1]})");
}

TEST(JsonUtilTest, TheGamesDictionaryAndArrayShapesRoundTrip) {
    // std::map iterates in key order, which makes the expected text predictable.
    std::map<std::string, bool> bools{{"a", true}, {"b", false}};
    EXPECT_EQ(JsonUtil::ToJson(bools), R"({"a":true,"b":false})");
    using BoolMap = std::map<std::string, bool>;
    using IntMap = std::map<std::string, int>;
    using ColourMap = std::map<std::string, Colour>;
    EXPECT_EQ(*JsonUtil::FromJson<BoolMap>(R"({"a":true,"b":false})").value, bools);

    std::map<std::string, int> ints{{"x", -3}};
    EXPECT_EQ(*JsonUtil::FromJson<IntMap>(JsonUtil::ToJson(ints)).value, ints);

    // Enumeration values are written as their integers.
    std::map<std::string, Colour> colours{{"sky", Colour::Blue}};
    EXPECT_EQ(JsonUtil::ToJson(colours), R"({"sky":5})");
    // Reads from literal text, not from the writer's output, so matching mistakes in writing and
    // reading can't cancel out.
    EXPECT_EQ(JsonUtil::FromJson<ColourMap>(R"({"sky":5})").value->at("sky"), Colour::Blue);

    // std::vector<bool> packs its elements and yields proxies instead of real bool references, so
    // it deserves a case apart from other lists.
    std::vector<bool> flags{true, false, true};
    EXPECT_EQ(JsonUtil::ToJson(flags), "[true,false,true]");
    EXPECT_EQ(*JsonUtil::FromJson<std::vector<bool>>("[true,false,true]").value, flags);
    std::vector<std::string> texts{"a", "门"};
    EXPECT_EQ(*JsonUtil::FromJson<std::vector<std::string>>(JsonUtil::ToJson(texts)).value, texts);
}

TEST(JsonUtilTest, BadTextIsReturnedAsAnErrorAndLoggedOnce) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The texts fail in different ways: a missing closing brace, no JSON at all, valid JSON whose
    // number doesn't fit a string map, and a complete object followed by a stray x.
    const Case cases[] = {
        {"truncated", R"({"a":"b")"},
        {"not JSON", "hello"},
        {"wrong type", R"({"a":1})"},
        {"trailing text", R"({"a":"b"} x)"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the expected single entry is not added to those of
        // earlier cases.
        engine::LogCapture log;
        auto result = JsonUtil::FromJson<StringMap>(c.text);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.value) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        ASSERT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error) << c.name;
        EXPECT_EQ(log.Entries()[0].text, "[Error]" + result.error) << c.name;
    }
}

TEST(JsonUtilTest, UntypedAndRunTimeTypedReads) {
    auto tree = JsonUtil::FromJson(R"({"a":[1,"x",null]})");
    ASSERT_TRUE(tree.value);
    EXPECT_EQ((*tree.value)["a"][1], "x");

    // Looks up the name given to ENGINE_REFLECT above, not the C++ name with its namespace.
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("JsonUtilTest.Probe");
    ASSERT_NE(type, nullptr);
    auto record = JsonUtil::FromJson(R"({"count":3})", *type);
    ASSERT_TRUE(record.value);
    // The result is a void pointer, so this cast is right only because the record was read as the
    // Probe type.
    EXPECT_EQ(static_cast<Probe*>(record.value->get())->count, 3);

    // Declared after the successful reads, so the count covers just the truncated array below.
    engine::LogCapture log;
    EXPECT_FALSE(JsonUtil::FromJson("[1,", *type).ok);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

// Calls the hook directly. LevelFilter is only advice to the caller: Trace does not consult it, so
// the warning below is written too.
TEST(JsonErrorLogTest, PassesErrorsOnlyAndWritesTheLevelNameInBrackets) {
    const JsonErrorLog trace;
    EXPECT_EQ(trace.LevelFilter(), JsonTraceLevel::Error);
    EXPECT_EQ(static_cast<int>(trace.LevelFilter()), 1);
    const std::pair<JsonTraceLevel, const char*> names[] = {{JsonTraceLevel::Off, "Off"},
                                                            {JsonTraceLevel::Error, "Error"},
                                                            {JsonTraceLevel::Warning, "Warning"},
                                                            {JsonTraceLevel::Info, "Info"},
                                                            {JsonTraceLevel::Verbose, "Verbose"}};
    for (const auto& [level, name] : names) EXPECT_EQ(JsonErrorLog::LevelName(level), name);

    engine::LogCapture log;
    trace.Trace(JsonTraceLevel::Error, "Unexpected character at 3");
    trace.Trace(JsonTraceLevel::Warning, "w");
    const std::runtime_error ignored("not written");
    // The exception's own text, "not written", must not appear in the entry.
    trace.Trace(JsonTraceLevel::Error, "with exception", &ignored);
    // Stops the test here if entries are missing, since the lines below index up to 2.
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[2].text, "[Error]with exception");
    EXPECT_EQ(log.Entries()[0].text, "[Error]Unexpected character at 3");
    EXPECT_EQ(log.Entries()[1].text, "[Warning]w");
    // The warning differs only in its bracketed name; the engine log still receives it as an
    // error.
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace VyrGame
