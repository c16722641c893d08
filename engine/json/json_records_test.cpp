/*
 * Exercises the JSON layer end to end: small records are registered with the reflection macros,
 * then written with ToJson and read with both the typed and the run-time-type FromJson. The tests
 * pin down member order, defaults, the split between null and error, dictionary order, and error
 * messages that name the failing member.
 */
#include "engine/json/json_records.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The gap between 0 and 2 shows that the enum's value is written, not its position: Back must
// appear as 2, not 1.
enum class Seat { Front = 0, Back = 2 };

struct Point {
    int x = 0;
    int y = 0;
};

struct BaseRecord {
    std::string name = "base";
    int level = 1;
};

struct GameRecord : BaseRecord {
    bool done = false;
    float ratio = 0.5f;
    Seat seat = Seat::Front;
    std::vector<int> scores;
    Point spot;
    std::vector<Point> path;
    // Nests two custom codecs, an optional inside an ordered dictionary, so a null entry and a
    // missing key can be told apart.
    OrderedMap<std::string, std::optional<std::string>> notes;
    std::map<int, bool> flags;
};

ENGINE_REFLECT_ENUM(Seat, "Test.RecordSeat") {
    t.Value("Front", Seat::Front);
    t.Value("Back", Seat::Back);
}
ENGINE_REFLECT(Point, "Test.RecordPoint") {
    t.Field("x", &Point::x);
    t.Field("y", &Point::y);
}
ENGINE_REFLECT(BaseRecord, "Test.RecordBase") {
    t.Field("name", &BaseRecord::name);
    t.Field("level", &BaseRecord::level);
}
ENGINE_REFLECT(GameRecord, "Test.RecordGame") {
    // The inherited members are registered through the base type, and the expected text below has
    // them ahead of the record's own.
    t.Base<BaseRecord>();
    t.Field("done", &GameRecord::done);
    t.Field("ratio", &GameRecord::ratio);
    t.Field("seat", &GameRecord::seat);
    t.Field("scores", &GameRecord::scores);
    t.Field("spot", &GameRecord::spot);
    t.Field("path", &GameRecord::path);
    t.Field("notes", &GameRecord::notes);
    t.Field("flags", &GameRecord::flags);
}

TEST(JsonRecords, ToJsonWritesMembersInDeclarationOrderBasesFirst) {
    GameRecord r;
    r.name = "关卡";
    r.level = 3;
    r.done = true;
    // 0.1f has no exact double equal to 0.1; the writer sees that the value survives narrowing to
    // float and prints the shortest float text, "0.1".
    r.ratio = 0.1f;
    r.seat = Seat::Back;
    r.scores = {5, 1};
    r.spot = {1, -2};
    r.path = {{0, 1}, {2, 3}};
    // Inserted as z then a, so the output proves insertion order is kept rather than sorted.
    r.notes.Set("z", std::string("last"));
    r.notes.Set("a", std::nullopt);
    // Inserted as 2 then 1, but std::map iterates sorted, so "1" comes first in the text.
    r.flags = {{2, true}, {1, false}};
    EXPECT_EQ(ToJson(r),
              R"({"name":"关卡","level":3,"done":true,"ratio":0.1,"seat":2,"scores":[5,1],"spot":{"x":1,"y":-2},)"
              R"("path":[{"x":0,"y":1},{"x":2,"y":3}],"notes":{"z":"last","a":null},"flags":{"1":false,"2":true}})");
}

TEST(JsonRecords, FromJsonKeepsDefaultsForMissingMembersAndSkipsUnknownOnes) {
    // Unknown members appear at the top level and inside `spot`, and `spot` itself is only partly
    // given, so its x must keep its default.
    auto r = FromJson<GameRecord>(R"({"level": 9, "stranger": {"deep": [1]}, "spot": {"y": 4, "z": 1},
                                      "notes": {"k": null, "j": "{\"inner\":1}"}, "seat": 2})");
    ASSERT_TRUE(r.ok) << r.error;
    // ok alone does not promise a value, since null is also ok; this must hold before the
    // dereferences below.
    ASSERT_TRUE(r.value);
    EXPECT_EQ(r.value->name, "base");
    EXPECT_EQ(r.value->level, 9);
    EXPECT_FLOAT_EQ(r.value->ratio, 0.5f);
    EXPECT_EQ(r.value->spot.x, 0);
    EXPECT_EQ(r.value->spot.y, 4);
    EXPECT_EQ(r.value->seat, Seat::Back);
    ASSERT_EQ(r.value->notes.Size(), 2u);
    // The key exists with an empty optional: Get returns a pointer to the entry, while the entry
    // holds no text.
    ASSERT_NE(r.value->notes.Get("k"), nullptr);
    EXPECT_FALSE(r.value->notes.Get("k")->has_value());
    EXPECT_EQ(r.value->notes.Get("j")->value(), "{\"inner\":1}");
    // Written back, the nested JSON text stays an escaped string, in order.
    EXPECT_EQ(ToJson(r.value->notes), R"({"k":null,"j":"{\"inner\":1}"})");
}

TEST(JsonRecords, EmptyTextIsNullForClassTargetsAndAnErrorForPlainValues) {
    // The first two texts are caught by the blank check before parsing; "null" goes through the
    // parser and is recognised afterwards.
    for (const char* text : {"", "  \n", "null"}) {
        auto record = FromJson<GameRecord>(text);
        EXPECT_TRUE(record.ok) << text;
        EXPECT_TRUE(record.isNull()) << text;
        auto dict = FromJson<std::map<std::string, std::string>>(text);
        EXPECT_TRUE(dict.isNull()) << text;
        auto list = FromJson<std::vector<int>>(text);
        EXPECT_TRUE(list.isNull()) << text;
        auto str = FromJson<std::string>(text);
        EXPECT_TRUE(str.isNull()) << text;

        auto number = FromJson<int>(text);
        EXPECT_FALSE(number.ok) << text;
        EXPECT_FALSE(number.error.empty());
        EXPECT_FALSE(FromJson<bool>(text).ok) << text;
        EXPECT_FALSE(FromJson<Seat>(text).ok) << text;
        // Vector3 has its own NullableTarget specialisation, so it is refused like a number.
        EXPECT_FALSE(FromJson<Vector3>(text).ok) << text;
    }
}

TEST(JsonRecords, DictionariesAndListsRoundTrip) {
    std::map<std::string, std::string> empty;
    EXPECT_EQ(ToJson(empty), "{}");
    // An empty object is a real, empty dictionary, not null.
    auto back = FromJson<std::map<std::string, std::string>>("{}");
    ASSERT_TRUE(back.value);
    EXPECT_TRUE(back.value->empty());

    OrderedMap<std::string, int> counts;
    counts.Set("b", 2);
    counts.Set("a", 1);
    EXPECT_EQ(ToJson(counts), R"({"b":2,"a":1})");
    auto counts2 = FromJson<OrderedMap<std::string, int>>(R"({"b":2,"a":1})");
    ASSERT_TRUE(counts2.value);
    EXPECT_EQ(ToJson(*counts2.value), R"({"b":2,"a":1})");

    // An enum reads from its integer or from its registered name, even though it is written only
    // as an integer.
    auto seats = FromJson<std::map<std::string, Seat>>(R"({"x": 2, "y": "Front"})");
    ASSERT_TRUE(seats.value) << seats.error;
    EXPECT_EQ(seats.value->at("x"), Seat::Back);
    EXPECT_EQ(seats.value->at("y"), Seat::Front);

    // The escape is decoded to the character U+2028 on reading; writing escapes it again but
    // leaves the Chinese text raw.
    auto names = FromJson<std::vector<std::string>>(R"(["中文", "\u2028"])");
    ASSERT_TRUE(names.value);
    EXPECT_EQ(ToJson(*names.value), "[\"中文\",\"\\u2028\"]");
    EXPECT_EQ(ToJson(std::vector<bool>{true, false}), "[true,false]");
}

TEST(JsonRecords, BadTextAndWrongShapesAreErrorsNotExceptions) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // An empty fragment matches any message, so the first and last cases only require that some
    // error is reported. The others must name the member where the read failed, such as "flags"
    // for a key that is not an integer.
    const Case cases[] = {
        {R"({"level": )", ""},
        {R"({"level": "high"})", "level"},
        {R"({"scores": [1, "x"]})", "scores"},
        {R"({"flags": {"one": true}})", "flags"},
        {R"([1, 2])", ""},
    };
    for (const auto& c : cases) {
        auto r = FromJson<GameRecord>(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_FALSE(r.error.empty()) << c.text;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
    EXPECT_FALSE(FromJson<int>("1.5").ok);
    // Valid JSON, but the number is beyond the range of a 32-bit int, so the read fails instead of
    // truncating.
    EXPECT_FALSE(FromJson<int>("99999999999").ok);
    // White space around a value is skipped by the parser.
    EXPECT_TRUE(FromJson<int>(" 12 ").ok);
}

TEST(JsonRecords, RecordsOfARunTimeTypeReadThroughTheRegistry) {
    const TypeInfo* type = TypeRegistry::Instance().Find("Test.RecordPoint");
    ASSERT_NE(type, nullptr);
    auto r = FromJson(R"({"x": 3})", *type);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.value);
    // The result is a shared_ptr<void>, so the cast is valid only because the type looked up above
    // is the one registered for Point.
    EXPECT_EQ(static_cast<Point*>(r.value->get())->x, 3);
    EXPECT_TRUE(FromJson("", *type).isNull());
    // Well-formed JSON of the wrong shape: a run-time record accepts an object or null, not an
    // array.
    EXPECT_FALSE(FromJson("[]", *type).ok);

    auto tree = FromJson(R"({"a": [1, {"b": null}]})");
    ASSERT_TRUE(tree.value);
    EXPECT_EQ((*tree.value)["a"][0], 1);
    EXPECT_TRUE(FromJson("").isNull());
    EXPECT_FALSE(FromJson("{").ok);
}

}  // namespace
}  // namespace engine
