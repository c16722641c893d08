/*
 * Tests for runtime registration, lookup and field access by name. The sample types at the top are
 * registered by static initialisers before any test body runs, so each test only looks entries up
 * in the shared registry and never adds to it. The tests then work through those entries: they
 * create objects, turn fields into JSON and back, remap references and copy values. Expected texts
 * and numbers depend on the member initialisers and on the order of the t.Field calls, so a change
 * to a sample type has to be carried into the assertions.
 */
#include "engine/reflect/type_registry.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"

namespace tests_reflect {

// The values have gaps so that a member's position can't pass for its value: Sad is third in the
// list but is written to JSON as 7.
enum class Mood { None = 0, Happy = 3, Sad = 7 };

// Nested record; its initialisers show up in the expected default {"count":2,"label":"in"}.
struct Inner {
    int count = 2;
    std::string label = "in";
};

// Left unregistered on purpose: TypeName must then fall back to the C++ class name, which also
// forms the label "Asset<AudioClip>".
struct AudioClip {};

// One member for each value kind under test. The initialisers matter: a rejected read must leave
// them in place, and a partial one must keep what it doesn't mention.
struct Everything {
    bool flag = true;
    int number = -5;
    std::int64_t big = 1;
    std::uint8_t small = 200;
    float ratio = 0.1f;
    double precise = 0.25;
    std::string text = "hello";
    Mood mood = Mood::Happy;
    engine::Vector2 v2{1, 2};
    engine::Vector3 v3{1, 2, 3};
    engine::Vector4 v4{1, 2, 3, 4};
    engine::Quaternion rot = engine::Quaternion::identity();
    engine::Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    std::vector<int> numbers{1, 2};
    std::vector<std::string> names{"a"};
    std::vector<bool> bits{true, false};
    std::vector<Mood> moods{Mood::Sad};
    Inner inner;
    std::vector<Inner> inners;
    engine::AssetRef<AudioClip> clip{"Audios/click"};
};

// Holds the inherited half of the reference tests: its target takes a whole object, while the
// references in Derived take components.
struct Base : engine::Component {
    int baseField = 1;
    engine::Ref<engine::SceneObject> target;
};
struct Derived : Base {
    float derivedField = 2.0f;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<Base> buddy;
    float alpha() const { return alpha_; }
    // Clamps to 0..1, which lets a test tell a call of the setter from a plain write to the
    // member: 5 is stored as 1.
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

  private:
    float alpha_ = 1.0f;
};

}  // namespace tests_reflect

using namespace tests_reflect;

ENGINE_REFLECT_ENUM(tests_reflect::Mood, "Tests.Mood") {
    t.Value("None", Mood::None);
    t.Value("Happy", Mood::Happy);
    t.Value("Sad", Mood::Sad);
}
ENGINE_REFLECT(tests_reflect::Inner, "Tests.Inner") {
    t.Field("count", &Inner::count);
    t.Field("label", &Inner::label);
}
// The names given here become the JSON keys, in this order. A member added to the struct but not
// listed here is left out of the JSON, and the round-trip comparison of dumps won't notice it.
ENGINE_REFLECT(tests_reflect::Everything, "Tests.Everything") {
    t.Field("flag", &Everything::flag);
    t.Field("number", &Everything::number);
    t.Field("big", &Everything::big);
    t.Field("small", &Everything::small);
    t.Field("ratio", &Everything::ratio);
    t.Field("precise", &Everything::precise);
    t.Field("text", &Everything::text);
    t.Field("mood", &Everything::mood);
    t.Field("v2", &Everything::v2);
    t.Field("v3", &Everything::v3);
    t.Field("v4", &Everything::v4);
    t.Field("rot", &Everything::rot);
    t.Field("tint", &Everything::tint);
    t.Field("numbers", &Everything::numbers);
    t.Field("names", &Everything::names);
    t.Field("bits", &Everything::bits);
    t.Field("moods", &Everything::moods);
    t.Field("inner", &Everything::inner);
    t.Field("inners", &Everything::inners);
    t.Field("clip", &Everything::clip);
}
ENGINE_REFLECT(tests_reflect::Base, "Tests.Reflect.Base") {
    t.Base<engine::Component>();
    t.Field("baseField", &Base::baseField);
    t.Field("target", &Base::target);
}
ENGINE_REFLECT(tests_reflect::Derived, "Tests.Reflect.Derived") {
    // Replaces the default base, Component, that Register sets before running this body. Without
    // this line baseField and target would not be found through Derived, and IsA(Base) would be
    // false.
    t.Base<tests_reflect::Base>();
    t.Field("derivedField", &Derived::derivedField);
    t.Field("points", &Derived::points);
    t.Field("buddy", &Derived::buddy);
    // alpha_ is private, so the field goes through the getter and setter. It joins the same list
    // as plain fields and keeps its place after buddy.
    t.Property("alpha", &Derived::alpha, &Derived::SetAlpha);
}

namespace tests_reflect {
// A component and a tree node of one simple name.
struct TwinComponent : engine::Component {};
struct TwinNode {};
}  // namespace tests_reflect
ENGINE_REFLECT(tests_reflect::TwinComponent, "Tests.Scene.Twin") { t.Base<engine::Component>(); }
// A class that is not a component starts out as Record; this call overwrites that, which is why a
// search for "Twin" among records finds nothing.
ENGINE_REFLECT(tests_reflect::TwinNode, "Tests.Nodes.Twin") { t.Category(engine::TypeCategory::Node); }

namespace engine {
namespace {

TEST(TypeRegistryTest, ASimpleNameSharedByTwoKindsResolvesWithinEachKind) {
    auto& reg = TypeRegistry::Instance();
    const TypeInfo* component = reg.Find("Tests.Scene.Twin");
    const TypeInfo* node = reg.Find("Tests.Nodes.Twin");
    ASSERT_NE(component, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(reg.Find("Twin", TypeCategory::Component), component);
    EXPECT_EQ(reg.Find("Twin", TypeCategory::Node), node);
    // A full name answers only for its own kind.
    EXPECT_EQ(reg.Find("Tests.Nodes.Twin", TypeCategory::Node), node);
    EXPECT_EQ(reg.Find("Tests.Nodes.Twin", TypeCategory::Component), nullptr);
    EXPECT_EQ(reg.Find("Twin", TypeCategory::Record), nullptr);
    EXPECT_EQ(reg.Find("NoSuchTwin", TypeCategory::Node), nullptr);
}

// Reduces fields to their names, keeping the order, so a whole list can be compared in one
// assertion.
std::vector<std::string> Names(const std::vector<const FieldInfo*>& fs) {
    std::vector<std::string> out;
    for (auto* f : fs) out.push_back(f->name);
    return out;
}

TEST(TypeRegistryTest, NamesLookupAndDerivedMatching) {
    auto& reg = TypeRegistry::Instance();
    const TypeInfo* d = reg.Find("Tests.Reflect.Derived");
    ASSERT_NE(d, nullptr);
    // The first type registered under a simple name wins, so another "Derived" registered earlier
    // in the same test program would break this check.
    EXPECT_EQ(reg.Find("Derived"), d);
    EXPECT_EQ(reg.Find<Derived>(), d);
    EXPECT_EQ(d->simpleName, "Derived");
    EXPECT_EQ(d->category, TypeCategory::Component);
    const TypeInfo* b = reg.Find<Base>();
    EXPECT_TRUE(d->IsA(*b));
    EXPECT_TRUE(d->IsA<Component>());
    EXPECT_FALSE(b->IsA(*d));
    auto derived = reg.DerivedFrom(*b);
    // Searches the list instead of comparing it whole, since base itself is included and further
    // derived types may be registered.
    EXPECT_NE(std::find(derived.begin(), derived.end(), d), derived.end());
    EXPECT_EQ(TypeName<Derived>(), "Derived");
    EXPECT_EQ(TypeName<AudioClip>(), "AudioClip") << "unregistered: the class name without namespaces";
    // Only the first seven characters are compared, because the spelling of the template arguments
    // differs between standard libraries.
    EXPECT_EQ(TypeName<std::vector<int>>().substr(0, 7), "vector<");
    EXPECT_EQ(reg.Find("NoSuch"), nullptr);
    // Created by registered name only, as the base asked for.
    std::unique_ptr<Component> c = d->Create<Component>();
    ASSERT_NE(c, nullptr);
    // The pointer was converted along Derived, Base, Component; the cast back proves that the
    // object made is a full Derived and not just a Component.
    EXPECT_NE(dynamic_cast<Derived*>(c.get()), nullptr);
    // Everything has a factory but no registered base, so the new object can't be converted to
    // Component; Create destroys it and returns null.
    EXPECT_EQ(reg.Find<Everything>()->Create<Component>(), nullptr);
    EXPECT_EQ(reg.Find<Mood>()->category, TypeCategory::Enum);
    EXPECT_EQ(reg.Find<Mood>()->EnumName(7), "Sad");
}

TEST(TypeRegistryTest, FieldsInDeclarationOrderBasesFirstWithKindsAndDefaults) {
    const TypeInfo* d = TypeRegistry::Instance().Find<Derived>();
    // Two names from Base, then four from Derived, with the property in its registered place.
    EXPECT_EQ(Names(d->AllFields()),
              (std::vector<std::string>{"baseField", "target", "derivedField", "points", "buddy", "alpha"}));
    const TypeInfo* e = TypeRegistry::Instance().Find<Everything>();
    struct Case {
        // The label is the readable type name: enums and records use their simple name, and
        // containers wrap the label of their element, as in "List<Inner>".
        const char* name;
        FieldKind kind;
        const char* label;
    };
    const Case cases[] = {
        {"flag", FieldKind::Bool, "bool"},
        {"number", FieldKind::Int, "int"},
        {"ratio", FieldKind::Float, "float"},
        {"precise", FieldKind::Double, "double"},
        {"text", FieldKind::String, "string"},
        {"mood", FieldKind::Enum, "Mood"},
        {"v3", FieldKind::Vector3, "Vector3"},
        {"rot", FieldKind::Quaternion, "Quaternion"},
        {"tint", FieldKind::Color, "Color"},
        {"numbers", FieldKind::Array, "List<int>"},
        {"inner", FieldKind::Record, "Inner"},
        {"inners", FieldKind::Array, "List<Inner>"},
        {"clip", FieldKind::Asset, "Asset<AudioClip>"},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = e->FindField(c.name);
        // Ends the test on a missing field, before f is dereferenced below.
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->kind, c.kind) << c.name;
        EXPECT_EQ(f->label, c.label) << c.name;
    }
    EXPECT_EQ(e->FindField("inners")->elementKind, FieldKind::Record);
    EXPECT_EQ(d->FindField("points")->label, "List<Ref<Transform>>");
    // Guards against widening the float to double before printing, which would give
    // 0.10000000149011612.
    EXPECT_EQ(e->FindField("ratio")->defaultValue().dump(), "0.1");
    EXPECT_EQ(e->FindField("mood")->defaultValue().dump(), "3");
    EXPECT_EQ(e->FindField("inner")->defaultValue().dump(), R"({"count":2,"label":"in"})");
    World world;  // a component default needs no scene
    EXPECT_EQ(d->FindField("alpha")->defaultValue().dump(), "1.0");
}

// Every member gets a value other than its default, so a field that is skipped on reading shows up
// as a difference in the final dump.
TEST(TypeRegistryTest, JsonRoundTripOfEveryKind) {
    const TypeInfo& t = *TypeRegistry::Instance().Find<Everything>();
    Everything src;
    src.flag = false;
    src.number = 123456;
    // Too large for 32 bits, so an accidental narrowing on either side would change it.
    src.big = -9000000000LL;
    src.small = 7;
    src.ratio = 0.3f;
    src.precise = 1.0 / 3.0;
    // Quotes and a non-ASCII letter exercise escaping on the way out and parsing on the way in.
    src.text = "naïve \"quoted\"";
    src.mood = Mood::Sad;
    src.v2 = {-1.5f, 2.25f};
    src.v3 = {0.1f, 0.2f, 0.3f};
    src.v4 = {4, 3, 2, 1};
    src.rot = Quaternion::Euler(0, 0, 90);
    src.tint = {0.25f, 0.5f, 0.75f, 0.0f};
    // dst starts with {1, 2}, so reading an empty array has to clear the vector and not merely
    // append nothing.
    src.numbers = {};
    src.names = {"x", "y", ""};
    // std::vector<bool> hands out proxy objects instead of bool references, so its elements can't
    // be handled like those of other vectors.
    src.bits = {false, true, true};
    src.moods = {Mood::None, Mood::Happy};
    src.inner = {9, "nine"};
    src.inners = {{1, "one"}, {2, "two"}};
    src.clip.path = "Audios/boom";
    Json j = FieldsToJson(t, &src);
    // Members in declaration order; floats as their shortest text.
    EXPECT_EQ(j.begin().key(), "flag");
    EXPECT_EQ(j["ratio"].dump(), "0.3");
    EXPECT_EQ(j["v3"].dump(), R"({"x":0.1,"y":0.2,"z":0.3})");
    EXPECT_EQ(j["mood"].dump(), "7");
    EXPECT_EQ(j["clip"].dump(), R"("Audios/boom")");
    Everything dst;
    JsonReadContext ctx;
    // Goes through text and back, so number formatting and string escaping are tested too, not
    // just the in-memory tree.
    ASSERT_TRUE(FieldsFromJson(t, &dst, Json::parse(j.dump()), ctx));
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(FieldsToJson(t, &dst).dump(), j.dump());
    EXPECT_EQ(dst.text, src.text);
    EXPECT_EQ(dst.big, src.big);
    EXPECT_EQ(dst.inners[1].label, "two");
    EXPECT_TRUE(dst.rot == src.rot);
}

TEST(TypeRegistryTest, AlternativeInputForms) {
    const TypeInfo& t = *TypeRegistry::Instance().Find<Everything>();
    Everything e;
    JsonReadContext ctx;
    // Enums may be given by name or number, even mixed in one array; vectors and colours as arrays
    // or objects; an asset as an object with its path. The unknown key must not make the read
    // fail.
    Json j = Json::parse(R"({
        "mood": "Sad", "v3": [4, 5, 6], "v2": {"y": 9}, "tint": [0, 0, 1, 1], "flag": 1,
        "ratio": 2, "clip": {"asset": "Audios/a"}, "unknown": 5, "moods": ["Happy", 0]
    })");
    ASSERT_TRUE(FieldsFromJson(t, &e, j, ctx));
    EXPECT_EQ(e.mood, Mood::Sad);
    EXPECT_TRUE(e.v3 == Vector3(4, 5, 6));
    EXPECT_TRUE(e.v2 == Vector2(1, 9)) << "missing members keep their values";
    EXPECT_TRUE(e.tint == Color(0, 0, 1, 1));
    EXPECT_TRUE(e.flag);
    EXPECT_FLOAT_EQ(e.ratio, 2.0f);
    EXPECT_EQ(e.clip.path, "Audios/a");
    EXPECT_EQ(e.moods, (std::vector<Mood>{Mood::Happy, Mood::None}));
}

TEST(TypeRegistryTest, BadValuesAreReportedAndLeaveTheFieldAsItWas) {
    const TypeInfo& t = *TypeRegistry::Instance().Find<Everything>();
    struct Case {
        const char* json;
        const char* error;
    };
    // Each input breaks one rule, and the message starts with the path to the culprit, such as
    // inners[0].label. The limits are those of the member's type: 300 exceeds the 255 of small,
    // 3000000000 exceeds the 2147483647 of number, and 9223372036854775808.0 is 2^63, one more
    // than big can hold.
    const Case cases[] = {
        {R"({"number": "12"})", "number: expected an integer"},
        {R"({"number": 1.5})", "number: expected an integer"},
        {R"({"number": 3000000000})", "number: integer out of range"},
        {R"({"small": 300})", "small: integer out of range"},
        // Written as floating-point numbers: the range is checked before any
        // conversion (a cast of 1e31 to a 64-bit integer is undefined).
        {R"({"big": 1e31})", "big: integer out of range"},
        {R"({"big": -1e31})", "big: integer out of range"},
        {R"({"big": 9223372036854775808.0})", "big: integer out of range"},
        {R"({"number": 3e9})", "number: integer out of range"},
        {R"({"small": -1.0})", "small: integer out of range"},
        {R"({"ratio": 1e300})", "ratio: number out of range for float"},
        {R"({"flag": "yes"})", "flag: expected a boolean"},
        {R"({"text": 5})", "text: expected a string"},
        {R"({"mood": "Angry"})", "mood: unknown member Angry of Mood"},
        {R"({"v3": [1, 2]})", "v3: expected 3 numbers"},
        {R"({"v3": {"x": "a"}})", "v3: expected a number for x"},
        {R"({"numbers": [1, "x", 3]})", "numbers[1]: expected an integer"},
        {R"({"inner": {"count": false}})", "inner.count: expected an integer"},
        {R"({"inners": [{"label": 3}]})", "inners[0].label: expected a string"},
        {R"({"clip": 5})", "clip: expected an asset path"},
    };
    for (const Case& c : cases) {
        // A fresh object and context for each case, so neither values nor errors carry over to the
        // next one.
        Everything e;
        Json before = FieldsToJson(t, &e);
        JsonReadContext ctx;
        EXPECT_FALSE(FieldsFromJson(t, &e, Json::parse(c.json), ctx)) << c.json;
        ASSERT_EQ(ctx.errors.size(), 1u) << c.json;
        EXPECT_EQ(ctx.errors[0], c.error);
        // Compares the whole object, which also catches half-done reads: [1, "x", 3] fails at its
        // second element, yet numbers must still be {1, 2}.
        EXPECT_EQ(FieldsToJson(t, &e).dump(), before.dump()) << c.json;
    }
    Everything e;
    JsonReadContext ctx;
    EXPECT_FALSE(FieldsFromJson(t, &e, Json::array(), ctx));
    // The failure concerns the top-level value, so the message has no field path in front.
    EXPECT_EQ(ctx.errors.at(0), "expected an object");
}

TEST(TypeRegistryTest, RefsResolveVisitAndConvertToTheFieldType) {
    World world;
    LogCapture log;
    SceneObject* a = world.CreateObject("A");
    SceneObject* p1 = world.CreateObject("P1");
    auto* d = a->AddComponent<Derived>();
    auto* other = p1->AddComponent<Base>();
    // Resolver: scene-file ids 1 -> p1 (an object), 2 -> other (a component).
    JsonReadContext ctx;
    // Receives the whole {"ref": n} object, not just the number. An unknown id gives an empty
    // reference. The lambda captures locals by reference, so ctx must not be used after this
    // test's scope ends.
    ctx.resolveRef = [&](const Json& j) -> Ref<Object> {
        int id = j.at("ref").get<int>();
        if (id == 1) return Ref<Object>(p1);
        if (id == 2) return Ref<Object>(other);
        return {};
    };
    Json j = Json::parse(
        R"({"target": {"ref": 2}, "points": [{"ref": 1}, null], "buddy": {"ref": 1}, "alpha": 5})");
    ASSERT_TRUE(FieldsFromJson(*d, j, ctx)) << (ctx.errors.empty() ? "" : ctx.errors[0]);
    EXPECT_EQ(d->target.get(), p1) << "a component given to an object field means its object";
    // The null entry keeps its place as an empty reference, so later indices don't shift.
    ASSERT_EQ(d->points.size(), 2u);
    EXPECT_EQ(d->points[0].get(), &p1->transform()) << "an object given to a component field: its component";
    EXPECT_FALSE(d->points[1]);
    // The JSON names the object p1, but the field wants a Base, so the Base component on p1 is
    // picked.
    EXPECT_EQ(d->buddy.get(), other);
    EXPECT_FLOAT_EQ(d->alpha(), 1.0f) << "properties go through their setter";
    // Visit and remap every reference.
    SceneObject* p2 = world.CreateObject("P2");
    int visited = 0;
    // Set applies the same conversion as reading: giving p2 to the points slot stores p2's
    // transform. For buddy a Transform is refused with false, and the slot keeps its old value.
    VisitRefs(*d, [&](RefSlot& slot) {
        ++visited;
        if (slot.Get().get() == p1) {
            EXPECT_TRUE(slot.Set(Ref<Object>(p2)));
        }
        if (slot.Get().get() == &p1->transform()) {
            EXPECT_TRUE(slot.Set(Ref<Object>(p2)));
        }
        if (slot.TargetType() == typeid(Base)) {
            EXPECT_FALSE(slot.Set(Ref<Object>(&p2->transform())));
        }
    });
    // One target, two points and one buddy; the empty second point is visited as well.
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(d->target.get(), p2);
    EXPECT_EQ(d->points[0].get(), &p2->transform());
    EXPECT_EQ(d->buddy.get(), other);
    // Default writing names live instance ids; reading them back without a
    // resolver finds the same objects.
    Json written = FieldsToJson(*d);
    EXPECT_EQ(written["target"]["ref"].get<int>(), p2->instanceId());
    auto* copy = world.CreateObject("B")->AddComponent<Derived>();
    JsonReadContext plain;
    ASSERT_TRUE(FieldsFromJson(*copy, written, plain));
    EXPECT_EQ(copy->target.get(), p2);
    // A reference of the wrong kind is refused.
    JsonReadContext bad;
    // Ignores the id and returns a Transform, so the 9 in the JSON below has no meaning of its
    // own.
    bad.resolveRef = [&](const Json&) { return Ref<Object>(&p2->transform()); };
    EXPECT_FALSE(FieldsFromJson(*copy, Json::parse(R"({"buddy": {"ref": 9}})"), bad));
    EXPECT_EQ(bad.errors.at(0), "buddy: object P2 (Transform) is not a Base");
    // buddy was set by the earlier read from written; the refused reference must not clear it.
    EXPECT_EQ(copy->buddy.get(), other);
}

TEST(TypeRegistryTest, CopyFieldsCopiesEveryLevel) {
    World world;
    SceneObject* a = world.CreateObject("A");
    auto* src = a->AddComponent<Derived>();
    src->baseField = 77;
    src->derivedField = 3.5f;
    src->SetAlpha(0.25f);
    src->target = a;
    // A second Derived on the same object is allowed because the type isn't registered with
    // SinglePerObject.
    auto* dst = a->AddComponent<Derived>();
    CopyFields(*dst, *src);
    EXPECT_EQ(dst->baseField, 77);
    EXPECT_FLOAT_EQ(dst->derivedField, 3.5f);
    // alpha is copied through the getter and setter; 0.25 lies within the clamp, so it arrives
    // unchanged.
    EXPECT_FLOAT_EQ(dst->alpha(), 0.25f);
    EXPECT_EQ(dst->target.get(), a);
    LogCapture log;
    // The source is a Transform and not a Derived, so the types don't match and one error must be
    // logged.
    CopyFields(*dst, a->transform());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(TypeRegistryTest, FieldTypedAccess) {
    const TypeInfo& t = *TypeRegistry::Instance().Find<Everything>();
    Everything e;
    const FieldInfo* f = t.FindField("number");
    // Get returns a pointer into the live object, so the write below changes e.number directly.
    // Asking for a type other than the member's own gives null instead of a conversion, as the
    // float request at the end shows.
    ASSERT_NE(f->Get<int>(&e), nullptr);
    *f->Get<int>(&e) = 99;
    EXPECT_EQ(e.number, 99);
    EXPECT_EQ(f->Get<float>(&e), nullptr);
}

}  // namespace
}  // namespace engine
