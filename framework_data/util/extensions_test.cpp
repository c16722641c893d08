// The extension operations on strings, colours, dictionaries, transforms
// and scene objects, and the tween timer.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/log/log_capture.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/util/color_extension.h"
#include "framework_data/util/dictionary_extension.h"
#include "framework_data/util/scene_object_extension.h"
#include "framework_data/util/string_ex.h"
#include "framework_data/util/transform_ex.h"
#include "framework_data/util/transform_extension.h"
#include "framework_data/util/tween_timer.h"

namespace VyrGame {
namespace {

TEST(StringExTest, NumberConversions) {
    EXPECT_EQ(StringEx::ToInt("42"), 42);
    EXPECT_EQ(StringEx::ToInt(" -7 "), -7);
    EXPECT_FLOAT_EQ(StringEx::ToFloat("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(StringEx::ToFloat("1E-05"), 1e-5f);
    // Trailing characters make the whole text invalid; the throwing forms do not return the 4 read
    // so far.
    EXPECT_THROW(StringEx::ToInt("4x"), engine::ProgrammingError);
    EXPECT_THROW(StringEx::ToFloat(""), engine::ProgrammingError);
    // The Try forms report the same kinds of failure as an empty optional instead of throwing.
    EXPECT_FALSE(StringEx::TryToInt("1.5").has_value());
    // Eleven nines exceed the 32-bit maximum of 2147483647, so integer overflow is a failure,
    // unlike float overflow in the next test.
    EXPECT_FALSE(StringEx::TryToInt("99999999999").has_value());
    EXPECT_EQ(StringEx::TryToFloat("2"), 2.0f);
}

// The conversions follow the standard number rules the tables use, not the
// stricter store-text reader: group commas in floats, a sign on either,
// and overflowing floats become infinite instead of failing.
TEST(StringExTest, NumberConversionsFollowTheTableRules) {
    EXPECT_EQ(StringEx::ToInt("+12"), 12);
    // A group comma is refused for integers though floats accept it.
    EXPECT_FALSE(StringEx::TryToInt("1,000").has_value());
    // The comma is dropped wherever it stands between digits, not read as a decimal point, so
    // "1,5" is 15 and not 1.5.
    EXPECT_FLOAT_EQ(StringEx::ToFloat("1,5"), 15.0f);
    EXPECT_FLOAT_EQ(StringEx::ToFloat(" 1,000.5 "), 1000.5f);
    EXPECT_EQ(StringEx::ToFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(StringEx::ToFloat("-1e39"), -std::numeric_limits<float>::infinity());
    // A comma needs a digit before it; a leading one is an error.
    EXPECT_THROW(StringEx::ToFloat(",5"), engine::ProgrammingError);
}

TEST(StringExTest, SubstringsCountCharacters) {
    struct Case {
        const char* value;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"}, {"abcdef", 10, "abcdef"}, {"abcdef", 6, "abcdef"}, {"", 3, ""},
        {"你好世界", 2, "你好"},  // characters, not bytes
        {"abc", 0, ""},
    };
    // The value is printed on failure, since the loop gives all cases the same line. A length
    // beyond the text returns the whole text, and 0 returns an empty one.
    for (const Case& c : cases) EXPECT_EQ(StringEx::SubstringByLength(c.value, c.length), c.expected) << c.value;
}

TEST(StringExTest, ContainsForms) {
    // The order of the candidates decides, not their place in the text: "hell" starts earlier in
    // "hello world", but "wor" comes first in the list.
    EXPECT_EQ(StringEx::ContainsString("hello world", std::vector<std::string>{"xyz", "wor", "hell"}), "wor");
    EXPECT_EQ(StringEx::ContainsString("hello", std::vector<std::string>{"xyz"}), "");
    // The character form returns the match as UTF-8 text, here a full-width comma of three bytes,
    // and an empty string when nothing matches.
    EXPECT_EQ(StringEx::ContainsString("a，b", std::vector<char32_t>{U'。', U'，'}), "，");
    EXPECT_EQ(StringEx::ContainsString("ab", std::vector<char32_t>{U'z'}), "");

    struct Case {
        const char* value;
        const char* data;
        bool expected;
    };
    const Case cases[] = {
        {"abcabc", "bc", true}, {"abcbd", "bd", true},  // the first b is followed by c, the second by d
        {"abcabc", "bd", false}, {"", "a", false},      {"abc", "", false}, {"ab", "abc", false},
    };
    // An empty search text counts as not contained, which differs from std::string::find, where it
    // matches at position 0.
    for (const Case& c : cases)
        EXPECT_EQ(StringEx::ContainsStringLength(c.value, c.data), c.expected) << c.value << " / " << c.data;
}

TEST(StringExTest, CutsAroundMarksAndPaths) {
    // The cut is at the last mark, which goes away together with what follows it; without a mark
    // the text comes back whole.
    EXPECT_EQ(StringEx::GetRemoveLastIndexOf("a.b.c", U'.'), "a.b");
    EXPECT_EQ(StringEx::GetRemoveLastIndexOf("abc", U'.'), "abc");
    EXPECT_EQ(StringEx::GetRemoveLastIndexOf("", U'.'), "");
    // This form cuts after the first "::", while GetRemoveLastPreIndexOf's sibling below cuts
    // after the last one, so the same input gives "y::z" here and "z" there.
    EXPECT_EQ(StringEx::GetRemoveLastPreIndexOf("x::y::z", "::"), "y::z");
    EXPECT_EQ(StringEx::GetRemoveLastPreIndexOf("xyz", "::"), "xyz");
    EXPECT_EQ(StringEx::GetRemoveLastPreLastIndexOf("x::y::z", "::"), "z");
    EXPECT_EQ(StringEx::GetRemoveLastPreLastIndexOf("xyz", "::"), "xyz");
    // Either slash counts as a separator and the last of them splits the path. The backslash
    // inside the remaining folder part is not rewritten.
    EXPECT_EQ(StringEx::GetFileLastPath("a\\b/c.txt"), "a\\b");
    EXPECT_EQ(StringEx::GetFileName("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(StringEx::GetFileName("c.txt"), "c.txt");
    // Without a separator the whole text is the file name and the folder is empty; a trailing
    // separator gives the reverse, an empty name.
    EXPECT_EQ(StringEx::GetFileLastPath("c.txt"), "");
    EXPECT_EQ(StringEx::GetFileName("dir/"), "");
}

TEST(ColorExtensionTest, HexRoundTrip) {
    // The green channel is 0.5 * 255 = 127.5, a tie between 127 and 128 that goes to the even 128,
    // hex 80.
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(1.0f, 0.5f, 0.0f, 1.0f)), "FF8000FF");
    // Halves go to the even neighbour: 0.5/255 * 255 = 0.5 -> 0, 2.5 -> 2.
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(0.5f / 255.0f, 2.5f / 255.0f, 0.0f, 0.0f)), "00020000");
    // Out-of-range channels are clamped, never written as negative hex.
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(-1.0f, 2.0f, 0.0f, 1.0f)), "00FF00FF");

    const engine::Color c = ColorExtension::HexToColor("FF8000FF");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // The round trip is not exact: 0.5 was written as 80 and reads back as 128/255, about 0.502.
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Lower-case digits are accepted, and text after the eighth digit is ignored.
    EXPECT_FLOAT_EQ(ColorExtension::HexToColor("ff8000ffEXTRA").g, 128.0f / 255.0f);

    // The capture has to exist before the failing call for its log line to be recorded.
    engine::LogCapture log;
    // This text has seven characters, so it already fails on length, before the "#" is looked at.
    const engine::Color bad = ColorExtension::HexToColor("#FF8000");
    EXPECT_EQ(bad.a, 0.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ColorExtension.HexToColor: not a colour: #FF8000"));
}

TEST(DictionaryExtensionTest, NullTolerantAccess) {
    std::map<std::string, int> d;
    DictionaryExtension::SetData(&d, "a", 1);
    // A second write to the same key replaces the value rather than keeping the first.
    DictionaryExtension::SetData(&d, "a", 2);
    EXPECT_EQ(d.at("a"), 2);
    EXPECT_EQ(DictionaryExtension::GetData(&d, "a", -1), 2);
    EXPECT_EQ(DictionaryExtension::GetData(&d, "b", -1), -1);
    const std::map<std::string, int>* none = nullptr;
    // The null pointer is typed, because the map type is deduced from it.
    EXPECT_EQ(DictionaryExtension::GetData(none, "a", -1), -1);
    DictionaryExtension::RemoveData(&d, "a");
    DictionaryExtension::RemoveData(&d, "missing");
    EXPECT_TRUE(d.empty());
    std::unordered_map<int, std::string>* missing = nullptr;
    // These two calls have no result to check; the test passes if they return without touching the
    // null map.
    DictionaryExtension::SetData(missing, 1, std::string("x"));
    DictionaryExtension::RemoveData(missing, 1);
}

class SceneExtensionsTest : public testing::FrameworkTest {};

TEST_F(SceneExtensionsTest, TransformSettersKeepTheOtherAxes) {
    engine::SceneObject* parent = world().CreateObject("parent");
    // The parent is shifted along x alone, so world and local x differ by 10 while y and z agree.
    parent->transform().SetPosition(engine::Vector3(10.0f, 0.0f, 0.0f));
    engine::SceneObject* child = world().CreateObject("child", &parent->transform());
    engine::Transform& t = child->transform();
    t.SetLocalPosition(engine::Vector3(1.0f, 2.0f, 3.0f));

    TransformExtension::SetX(t, 20.0f);
    EXPECT_FLOAT_EQ(TransformExtension::GetX(t), 20.0f);
    // World x 20 under a parent at 10 leaves local x at 10, which shows that SetX works in world
    // space.
    EXPECT_FLOAT_EQ(TransformExtension::GetLocalX(t), 10.0f);
    EXPECT_FLOAT_EQ(TransformExtension::GetY(t), 2.0f);
    TransformExtension::SetLocalY(t, 5.0f);
    EXPECT_FLOAT_EQ(TransformExtension::GetLocalY(t), 5.0f);
    EXPECT_FLOAT_EQ(TransformExtension::GetLocalZ(t), 3.0f);
    TransformExtension::SetZ(t, -4.0f);
    EXPECT_FLOAT_EQ(TransformExtension::GetZ(t), -4.0f);

    TransformExtension::SetLocalAngleZ(t, 90.0f);
    // Angles are compared within a tolerance because they go through floating-point rotation
    // maths.
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().x, 0.0f, 1e-3f);
    TransformExtension::SetAngleZ(t, 45.0f);
    // The parent has no rotation, so the world angle set here replaces the local 90 degrees set
    // above.
    EXPECT_NEAR(t.eulerAngles().z, 45.0f, 1e-3f);

    TransformExtension::SetLocalScaleX(t, 2.0f);
    TransformExtension::SetLocalScaleZ(t, 3.0f);
    EXPECT_FLOAT_EQ(t.localScale().x, 2.0f);
    // The y scale was not set and must still be the default 1.
    EXPECT_FLOAT_EQ(t.localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(t.localScale().z, 3.0f);
}

TEST_F(SceneExtensionsTest, ChildListsAndDebugPaths) {
    engine::SceneObject* a = world().CreateObject("a");
    engine::SceneObject* b = world().CreateObject("b", &a->transform());
    engine::SceneObject* c = world().CreateObject("c", &b->transform());
    world().CreateObject("b2", &a->transform());
    const std::vector<engine::Transform*> children = TransformEx::GetAllChilds(a->transform());
    // Direct children are listed, b and b2 in creation order; the grandchild c is not.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], &b->transform());
    EXPECT_EQ(TransformEx::DebugTransform(c->transform()), "a/b/c/");

    // The walk upwards ends after an object with an empty name.
    b->SetName("");
    // The path is built from c upwards: "c/", then the empty name of b with its slash, giving
    // "/c/". The name of a is no longer reached.
    EXPECT_EQ(TransformEx::DebugTransform(c->transform()), "/c/");
}

TEST_F(SceneExtensionsTest, GetOrAddComponentAddsOnce) {
    struct Tag : engine::Component {};
    engine::SceneObject* o = world().CreateObject("o");
    Tag* first = SceneObjectExtension::GetOrAddComponent<Tag>(o);
    ASSERT_NE(first, nullptr);
    // Going through the transform must find the component added through the object, so both
    // overloads share one lookup.
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Tag>(&o->transform()), first);
    EXPECT_EQ(o->GetComponents<Tag>().size(), 1u);
    // The cast selects the scene object overload; a bare nullptr would fit both pointer types.
    EXPECT_EQ(SceneObjectExtension::GetOrAddComponent<Tag>(static_cast<engine::SceneObject*>(nullptr)), nullptr);
}

TEST_F(SceneExtensionsTest, TimerCallsBackOnceAfterItsDuration) {
    int calls = 0;
    TweenTimer::Timer(0.5f, [&] { ++calls; });
    TweenTimer::Timer(0.5f, nullptr);  // no callback: nothing to call
    // One step is 1/60 s, so 29 steps end one frame short of the half second.
    Step(29);  // 29/60 s
    EXPECT_EQ(calls, 0);
    Step(1);  // 30/60 s
    EXPECT_EQ(calls, 1);
    // A further second shows that the callback does not repeat.
    Step(60);
    EXPECT_EQ(calls, 1);

    // Scaled time: at half speed the same timer takes twice as many frames.
    SetTimeScale(0.5);
    // At scale 0.5 a frame adds 1/120 s, so 0.5 s takes 60 frames; the count goes on from the
    // earlier timer's 1.
    TweenTimer::Timer(0.5f, [&] { ++calls; });
    Step(59);
    EXPECT_EQ(calls, 1);
    Step(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace VyrGame
