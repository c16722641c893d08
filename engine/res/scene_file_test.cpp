/*
 * Feeds JSON scene texts through SceneFile::Parse, Build and Write, then checks the live objects,
 * the captured log lines and the order in which component hooks run. Two small component types,
 * registered below, supply the fields: Holder takes plain values and references, and Marker
 * appends a line to the shared Events() list from its hooks. The fixture owns the World that
 * objects are built into and loads the layer and tag names the texts use, so both must be in place
 * before a test parses anything. The nesting test at the end stands outside the fixture and makes
 * its own World.
 */
#include "engine/res/scene_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/json/json_writer.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/fields_loaded_hook.h"

namespace engine {
namespace {

// Static because the Marker hooks have no way to reach the fixture. SetUp empties it, since lines
// from an earlier test would otherwise stay in front.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Angry is 7 while its position is 2, so mixing up value and position would show. The scene gives
// one mood by name and another by number.
enum class Mood { Calm = 0, Wary = 1, Angry = 7 };

struct Stats {
    int hp = 10;
    std::string title = "none";
    Ref<SceneObject> owner;
};

// The defaults differ from the values kScene gives the root's holder, so a field that was not read
// cannot pass for one that was.
class Holder : public Component {
public:
    int count = 1;
    float speed = 0.5f;
    std::string label = "default";
    bool flag = false;
    Mood mood = Mood::Calm;
    Vector3 offset;
    std::vector<int> numbers;
    Stats stats;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Component> buddy;
    std::vector<Ref<SceneObject>> group;
    AssetRef<TextAsset> notes;
};

// Each hook records the tag as well, which works only because the fields are filled before any of
// the hooks runs.
class Marker : public Component, public FieldsLoadedHook {
public:
    std::string tag;
    Ref<Holder> holder;
    void OnFieldsLoaded() override {
        // Testing the reference here shows whether linking was done by the time the hook ran.
        Events().push_back("loaded " + tag + (holder ? " holder" : " no-holder"));
    }

protected:
    void OnCreate() override { Events().push_back("create " + tag); }
    void OnFirstFrame() override { Events().push_back("first " + tag); }
};

ENGINE_REFLECT_ENUM(Mood, "Test.SceneMood") {
    t.Value("Calm", Mood::Calm);
    t.Value("Wary", Mood::Wary);
    t.Value("Angry", Mood::Angry);
}

ENGINE_REFLECT(Stats, "Test.SceneStats") {
    t.Field("hp", &Stats::hp);
    t.Field("title", &Stats::title);
    t.Field("owner", &Stats::owner);
}

// The name given here is what "type" must hold in the JSON. The error lines expected below show
// just the part after the dot, as in "SceneHolder".
ENGINE_REFLECT(Holder, "Test.SceneHolder") {
    t.Base<Component>();
    t.Field("count", &Holder::count);
    t.Field("speed", &Holder::speed);
    t.Field("label", &Holder::label);
    t.Field("flag", &Holder::flag);
    t.Field("mood", &Holder::mood);
    t.Field("offset", &Holder::offset);
    t.Field("numbers", &Holder::numbers);
    t.Field("stats", &Holder::stats);
    t.Field("target", &Holder::target);
    t.Field("anchor", &Holder::anchor);
    t.Field("buddy", &Holder::buddy);
    t.Field("group", &Holder::group);
    t.Field("notes", &Holder::notes);
}

ENGINE_REFLECT(Marker, "Test.SceneMarker") {
    t.Base<Component>();
    t.Field("tag", &Marker::tag);
    t.Field("holder", &Marker::holder);
}

// A root with a nested chain of children, a holder whose fields use every
// kind of value and reference, and a marker referring back to the holder.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Root", "layer": "UI", "tag": "Main",
   "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": {"x": 2, "y": 2, "z": 1}},
   "components": [
     {"id": 2, "type": "Test.SceneHolder", "fields": {
        "count": 7, "speed": 1.25, "label": "名字", "flag": true, "mood": "Angry",
        "offset": [0.5, -1, 4], "numbers": [3, 1, 2],
        "stats": {"hp": 3, "owner": {"ref": 5}},
        "target": {"ref": 3}, "anchor": {"ref": 5}, "buddy": {"ref": 6},
        "group": [{"ref": 1}, null, {"ref": 5}],
        "notes": {"asset": "Text/notes"}}}
   ]},
  {"id": 3, "name": "Child", "parent": 1, "active": false,
   "components": [{"id": 4, "type": "Test.SceneHolder", "enabled": false, "fields": {"mood": 1}}]},
  {"id": 5, "name": "Grandchild", "parent": 3, "layer": 8,
   "components": [{"id": 6, "type": "Test.SceneMarker", "fields": {"tag": "g", "holder": {"ref": 2}}}]},
  {"id": 7, "name": "Second", "transform": {"position": {"x": -1, "y": 0, "z": 0}}}
]})";

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        // Layer names map to numbers, so "UI" in a scene must come out as 5, while 8 can be given
        // directly. Names missing from these lists are reported as unknown.
        ASSERT_TRUE(ProjectSettings::Current().LoadText(
            R"({"layers": {"0": "Default", "5": "UI", "8": "PropUse"}, "tags": ["Untagged", "Main"]})", "test"));
    }
    // The settings are reached through a static call and outlive the fixture, so they are put back
    // for tests that expect the defaults.
    void TearDown() override { ProjectSettings::Current().ResetToDefaults(); }

    // A text that fails to parse gives an empty vector, so callers check the size before they
    // index the result.
    std::vector<SceneObject*> BuildText(const std::string& text, const std::string& source = "Test.scene.json") {
        auto doc = SceneFile::Parse(text, source);
        if (!doc) return {};
        return SceneFile::Build(*doc);
    }

    World world_;
};

// Used after the first build and again after the round trip. A failing ASSERT leaves just this
// function, and the calling test goes on.
void ExpectLoadedScene(const std::vector<SceneObject*>& roots) {
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& root = *roots[0];
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(roots[1]->name(), "Second");
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(root.tag(), "Main");
    EXPECT_EQ(root.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root.transform().localScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(root.transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(roots[1]->transform().localPosition(), Vector3(-1, 0, 0));

    Transform* child = root.transform().Find("Child");
    ASSERT_NE(child, nullptr);
    Transform* grandchild = root.transform().Find("Child/Grandchild");
    ASSERT_NE(grandchild, nullptr);
    EXPECT_FALSE(child->sceneObject().activeSelf());
    EXPECT_EQ(grandchild->sceneObject().layer(), 8);

    auto* holder = root.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 7);
    EXPECT_FLOAT_EQ(holder->speed, 1.25f);
    EXPECT_EQ(holder->label, "名字");
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->mood, Mood::Angry);
    EXPECT_EQ(holder->offset, Vector3(0.5f, -1, 4));
    EXPECT_EQ(holder->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(holder->stats.hp, 3);
    EXPECT_EQ(holder->stats.title, "none");  // missing member keeps its default
    EXPECT_EQ(holder->stats.owner.get(), &grandchild->sceneObject());
    EXPECT_EQ(holder->target.get(), &child->sceneObject());
    EXPECT_EQ(holder->anchor.get(), grandchild);  // an object given to a Transform field
    auto* marker = grandchild->sceneObject().GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(holder->buddy.get(), marker);
    ASSERT_EQ(holder->group.size(), 3u);
    EXPECT_EQ(holder->group[0].get(), &root);
    // The null entry keeps its slot: three entries in the file give three elements, with the
    // middle one empty.
    EXPECT_FALSE(holder->group[1]);
    EXPECT_EQ(holder->group[2].get(), &grandchild->sceneObject());
    EXPECT_EQ(holder->notes.path, "Text/notes");
    EXPECT_EQ(marker->tag, "g");
    EXPECT_EQ(marker->holder.get(), holder);

    auto* childHolder = child->sceneObject().GetComponent<Holder>();
    ASSERT_NE(childHolder, nullptr);
    EXPECT_FALSE(childHolder->enabled());
    EXPECT_EQ(childHolder->mood, Mood::Wary);
    EXPECT_EQ(childHolder->count, 1);
}

TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferencesAndWritesThemBack) {
    LogCapture capture;
    auto roots = BuildText(kScene);
    // The streamed front() is evaluated only when the check fails, which means there is at least
    // one entry.
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().text;
    ExpectLoadedScene(roots);

    // The written form reads back into the same objects.
    std::string text = json::Dump(SceneFile::Write(roots));
    // The text is already dumped here, since Write works from live objects, so the second build
    // owes nothing to the first.
    for (SceneObject* r : roots) DestroyNow(r);
    auto again = BuildText(text, "Written.scene.json");
    EXPECT_TRUE(capture.Entries().empty()) << text;
    ExpectLoadedScene(again);
}

TEST_F(SceneFileTest, RefsToObjectsOutsideTheWrittenSetBecomeNull) {
    auto roots = BuildText(kScene);
    ASSERT_EQ(roots.size(), 2u);
    auto written = SceneFile::Write({roots[1]});
    ASSERT_EQ(written["objects"].size(), 1u);
    // Child is written as a root although it has a parent in the world. Entry 0 is then Child and
    // entry 1 Grandchild, whose first component is the marker.
    written = SceneFile::Write({&roots[0]->transform().Find("Child")->sceneObject()});
    // The child's subtree holds the marker, whose holder lives on the root.
    const auto& marker = written["objects"][1]["components"][0];
    EXPECT_EQ(marker["type"], "Test.SceneMarker");
    EXPECT_TRUE(marker["fields"]["holder"].is_null());
}

TEST_F(SceneFileTest, InactiveObjectsWakeAtFirstActivation) {
    auto roots = BuildText(R"({"objects": [
      {"id": 1, "name": "On", "components": [{"type": "Test.SceneMarker", "fields": {"tag": "on"}}]},
      {"id": 2, "name": "Off", "active": false,
       "components": [{"type": "Test.SceneMarker", "fields": {"tag": "off"}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    // Fields-loaded hooks run for both objects, but the inactive one is not created yet. No
    // "first" line appears because the world has not been stepped.
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded on no-holder", "loaded off no-holder", "create on"}));
    Events().clear();
    roots[1]->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"create off"}));
}

TEST_F(SceneFileTest, FieldsLoadedHooksRunBeforeAnyComponentIsAwoken) {
    auto roots = BuildText(R"({"objects": [
      {"id": 1, "name": "A", "components": [{"type": "Test.SceneMarker", "fields": {"tag": "a", "holder": {"ref": 4}}}]},
      {"id": 3, "name": "B", "parent": 1, "components": [
         {"id": 4, "type": "Test.SceneHolder"},
         {"type": "Test.SceneMarker", "fields": {"tag": "b"}}]}
    ]})");
    ASSERT_EQ(roots.size(), 1u);
    // The marker on A refers to id 4, which comes later in the file, and still sees it in its
    // hook, so references are linked before that hook runs. Both loaded lines then precede both
    // create lines.
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded a holder", "loaded b no-holder", "create a", "create b"}));
    Events().clear();
    world_.Step(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"first a", "first b"}));
}

TEST_F(SceneFileTest, UnknownPartsAreLoggedWithTheFileAndSkipped) {
    LogCapture capture;
    auto roots = BuildText(R"({"objects": [
      {"id": 1, "name": "A", "colour": "red", "layer": "Nowhere", "tag": "Stranger",
       "components": [
         {"id": 2, "type": "Test.NoSuchType", "fields": {"x": 1}},
         {"id": 3, "type": "Test.SceneHolder", "fields": {"count": 4, "ghost": 1, "speed": "fast", "buddy": {"ref": 2}}}
       ]}
    ], "version": 2})",
                           "Scenes/Odd.scene.json");
    ASSERT_EQ(roots.size(), 1u);
    auto* holder = roots[0]->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 4);
    // A value of the wrong form leaves the field at its default, while count beside it is still
    // read.
    EXPECT_FLOAT_EQ(holder->speed, 0.5f);
    // Id 2 belongs to the component of unknown type, which was skipped, so the reference has
    // nothing to point at.
    EXPECT_FALSE(holder->buddy);
    EXPECT_EQ(roots[0]->layer(), 0);
    EXPECT_EQ(roots[0]->tag(), "Untagged");
    const char* expected[] = {
        "Scenes/Odd.scene.json: unknown member \"version\" at the top level",
        "Scenes/Odd.scene.json: object \"A\": unknown member \"colour\"",
        "Scenes/Odd.scene.json: object \"A\": unknown layer \"Nowhere\"",
        "Scenes/Odd.scene.json: object \"A\": unknown tag \"Stranger\"",
        "Scenes/Odd.scene.json: object \"A\": unknown component type \"Test.NoSuchType\"",
        "Scenes/Odd.scene.json: object \"A\": unknown field \"ghost\" of SceneHolder",
    };
    for (const char* line : expected) EXPECT_TRUE(capture.Has(LogLevel::Error, line)) << line;
    // Bad values are reported against the component after the structure.
    EXPECT_TRUE(capture.Contains("Scenes/Odd.scene.json: object \"A\", component SceneHolder: "));
    EXPECT_TRUE(capture.Contains("speed"));
    EXPECT_TRUE(capture.Contains("the reference 2 names nothing loaded from the file"));
    // Six structural lines plus one each for speed and buddy make 8, so a repeated or extra error
    // fails the test.
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), static_cast<int>(std::size(expected)) + 2);
}

TEST_F(SceneFileTest, BrokenFilesFailWithOneLineAndCreateNothing) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Each line is a prefix of the expected error. The malformed JSON case needs that, because
    // more text follows its colon.
    const Case cases[] = {
        {R"({"objects": [)", "Bad.scene.json: malformed JSON: "},
        {R"([1, 2])", "Bad.scene.json: the top level must be an object"},
        {R"({"things": []})", "Bad.scene.json: \"objects\" must be an array"},
        {R"({"objects": [3]})", "Bad.scene.json: object entry 0 is not an object"},
        {R"({"objects": [{"id": 1}]})", "Bad.scene.json: object entry 0 has no name"},
        {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "Bad.scene.json: the id 1 is used twice"},
        {R"({"objects": [{"id": 1, "name": "A", "components": [{"id": 1, "type": "Test.SceneHolder"}]}]})",
         "Bad.scene.json: the id 1 is used twice"},
        {R"({"objects": [{"id": 1, "name": "A", "parent": 9}]})",
         "Bad.scene.json: object \"A\" names the parent 9, which is no object of the file"},
        {R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B", "parent": 1}]})",
         "Bad.scene.json: object \"A\" is its own ancestor"},
        {R"({"objects": [{"id": 1, "name": "A", "components": [{"id": 2}]}]})",
         "Bad.scene.json: object \"A\" has a component without a type"},
        {R"({"objects": [{"id": "1", "name": "A"}]})", "Bad.scene.json: object \"A\" has an id that is not an integer"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        std::size_t before = world_.objectCount();
        auto doc = SceneFile::Parse(c.text, "Bad.scene.json");
        EXPECT_FALSE(doc.has_value()) << c.text;
        // Stops the test when the count is wrong, which keeps Entries()[0] below in range.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.text;
        // rfind with position 0 can match only at the start, so a result of 0 means the entry
        // begins with the expected text.
        EXPECT_EQ(capture.Entries()[0].text.rfind(c.line, 0), 0u) << capture.Entries()[0].text;
        EXPECT_EQ(world_.objectCount(), before);
    }
}

TEST_F(SceneFileTest, BuiltObjectsGoUnderAParentWithTheirLocalValues) {
    SceneObject* parent = world_.CreateObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    auto doc = SceneFile::Parse(R"({"objects": [{"name": "Item", "transform": {"position": [1, 0, 0]}}]})", "t");
    ASSERT_TRUE(doc);
    auto roots = SceneFile::Build(*doc, &parent->transform());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->ParentObject(), parent);
    // The local value stays 1 and the parent's 10 is added, giving 11. Had the world position been
    // kept instead, the local x would be 1 - 10 = -9.
    EXPECT_EQ(roots[0]->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(roots[0]->transform().position(), Vector3(11, 0, 0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A chain of `depth` objects, each the parent of the next, written child
// first so every parent lookup walks the whole chain above it.
std::string Chain(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = depth - 1; i >= 0; --i) {
        // Ids are one above the index, so "parent": i names object i - 1. Chain(2) gives o1 with
        // id 2 and parent 1, then o0 with id 1 and no parent.
        text += R"({"name": "o)" + std::to_string(i) + R"(", "id": )" + std::to_string(i + 1);
        if (i > 0) text += R"(, "parent": )" + std::to_string(i);
        text += i > 0 ? "}," : "}";
    }
    return text + "]}";
}

TEST(SceneFileNesting, DeepHierarchiesAreRefusedQuicklyAndCyclesStillFound) {
    World world;
    {
        LogCapture capture;
        const auto start = std::chrono::steady_clock::now();
        // Walking to the root from each object would take 40000 * 39999 / 2, about 800 million
        // steps; the time limit below is there to catch that.
        EXPECT_FALSE(SceneFile::Parse(Chain(40000), "Deep.scene.json"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        // o257 has 257 ancestors, the first to pass the limit of 256. It is the one named although
        // the file lists deeper objects before it.
        EXPECT_TRUE(capture.Has(LogLevel::Error, "Deep.scene.json: object \"o257\" is nested deeper than 256 levels"))
            << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
    }
    {
        LogCapture capture;
        // 257 objects run from o0 to o256, so the deepest has exactly 256 ancestors and is still
        // accepted.
        auto doc = SceneFile::Parse(Chain(257), "Deepest.scene.json");
        ASSERT_TRUE(doc);
        EXPECT_TRUE(capture.Entries().empty());
        EXPECT_EQ(SceneFile::Build(*doc).size(), 1u);
    }
    LogCapture capture;
    // The cycle runs from a to c to b and back to a, following the parents 3, 2 and 1. d hangs
    // below a without being part of it, and the error names a.
    EXPECT_FALSE(SceneFile::Parse(
        R"({"objects": [{"name": "a", "id": 1, "parent": 3}, {"name": "b", "id": 2, "parent": 1}, {"name": "c", "id": 3, "parent": 2}, {"name": "d", "id": 4, "parent": 1}]})",
        "Cycle.scene.json"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Cycle.scene.json: object \"a\" is its own ancestor"))
        << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
}

}  // namespace
}  // namespace engine
