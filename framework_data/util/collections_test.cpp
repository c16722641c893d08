// The collections bound to scene objects and the serialisable dictionary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/json/json_records.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/util/custom_dictionary_converter.h"
#include "framework_data/util/dictionary_check_list.h"
#include "framework_data/util/game_utils.h"
#include "framework_data/util/instance_container.h"
#include "framework_data/util/serializable_dictionary.h"

namespace collections_test {

// The smallest component that can show which data item reached which copy.
struct Marker : engine::Component {
    int value = 0;
};

// Wraps the dictionary in a reflected type so that it can go through the JSON record functions as
// a field.
struct Holder {
    VyrGame::SerializableDictionary<std::string, int> table;
};

}  // namespace collections_test

ENGINE_REFLECT(collections_test::Marker, "CollectionsTest.Marker") {
    t.Field("value", &collections_test::Marker::value);
}
ENGINE_REFLECT(collections_test::Holder, "CollectionsTest.Holder") {
    // The name given here is the key expected in the JSON text, so renaming it breaks the storage
    // test.
    t.Field("table", &collections_test::Holder::table);
}

namespace VyrGame {
namespace {

using collections_test::Holder;
using collections_test::Marker;

// Fills each copy's value from its data item and records the calls.
class MarkerContainer : public InstanceContainer<Marker, int> {
  public:
    std::vector<int> indexes;

  protected:
    // Records the index, then hands over to the base version. The qualified call matters: an
    // unqualified one would pick this override again and recurse without end. The value checks in
    // the tests also depend on the base reaching the two-argument hook below.
    void OnSetData(Marker* t, const int& d, int index) override {
        indexes.push_back(index);
        InstanceContainer::OnSetData(t, d, index);
    }
    void OnSetData(Marker* item, const int& data) override { item->value = data; }
};

class CollectionsTest : public testing::FrameworkTest {
  protected:
    Marker* MakeMarker(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject* o = world().CreateObject(name, parent);
        return o->AddComponent<Marker>();
    }
    static std::vector<std::string> ChildNames(const engine::Transform& t) {
        std::vector<std::string> names;
        // A destroyed object can stay among the children until a later step, so those already
        // marked are skipped and the names show the survivors.
        for (engine::Transform* c : t.children())
            if (!c->sceneObject().destroyRequested()) names.push_back(c->sceneObject().name());
        return names;
    }
};

TEST_F(CollectionsTest, SetInstancesNumberGrowsNamesAndShrinksFromTheEnd) {
    Marker* templ = MakeMarker("Item");
    engine::Transform& parent = world().CreateObject("Parent")->transform();
    std::vector<engine::Ref<Marker>> list;
    GameUtils::SetInstancesNumber(list, engine::Ref<Marker>(templ), 2, &parent);
    // Growing from 2 to 4 adds just the two missing copies, and their numbering carries on at 2.
    GameUtils::SetInstancesNumber(list, engine::Ref<Marker>(templ), 4, &parent);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Item id:0", "Item id:1", "Item id:2", "Item id:3"}));

    // Kept to prove that shrinking leaves the first copy in place and does not rebuild the list.
    engine::Ref<Marker> first = list[0];
    GameUtils::SetInstancesNumber(list, engine::Ref<Marker>(templ), 1, &parent);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Item id:0"})) << "the last three are destroyed";
    // The raw child count is checked only after a step, once the pending destructions have been
    // carried out.
    Step();
    EXPECT_EQ(parent.childCount(), 1);

    // Entries whose object is gone are dropped before counting.
    engine::DestroyNow(&list[0]->sceneObject());
    // The list still has one entry, so the requested 1 would look satisfied if the dead entry
    // counted. Dropping it first leaves 0, and a new copy is made as number 0.
    GameUtils::SetInstancesNumber(list, engine::Ref<Marker>(templ), 1, &parent);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Item id:0"}));

    // Without a parent the copy keeps the template's name at the top level.
    std::vector<engine::Ref<Marker>> top;
    GameUtils::SetInstancesNumber(top, engine::Ref<Marker>(templ), 1, nullptr);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->sceneObject().name(), "Item");
    EXPECT_EQ(top[0]->transform().parent(), nullptr);
}

TEST_F(CollectionsTest, SetInstancesNumberWithoutTemplateChangesNothing) {
    engine::LogCapture log;
    std::vector<engine::Ref<Marker>> list{engine::Ref<Marker>(MakeMarker("kept"))};
    // Asking for 3 with an empty template must neither grow the list nor lose the entry already
    // there.
    GameUtils::SetInstancesNumber(list, engine::Ref<Marker>(), 3, nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "模板为空"));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(CollectionsTest, InstanceContainerFollowsItsData) {
    MarkerContainer container;
    // Template and parent have to be set before the first SetDatas(), which makes the copies from
    // them.
    container.template_ = engine::Ref<Marker>(MakeMarker("Item"));
    container.parent = engine::Ref<engine::Transform>(&world().CreateObject("Parent")->transform());
    const std::vector<int> data{10, 20, 30};
    container.SetDatas(data);
    ASSERT_EQ(container.Count(), 3);
    EXPECT_EQ(container.indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(container.Objects()[2]->value, 30);

    Marker* added = container.AddData(40);
    EXPECT_EQ(added->value, 40);
    // The new item's index is the count before the add: three copies existed, so it gets 3.
    EXPECT_EQ(container.indexes.back(), 3);
    EXPECT_EQ(container.Count(), 4);

    // Shrinks from four copies to one and fills the survivor again, so its value goes from 10 to
    // 7.
    container.SetDatas(std::vector<int>{7});
    ASSERT_EQ(container.Count(), 1);
    EXPECT_EQ(container.Objects()[0]->value, 7);
    EXPECT_NE(container.GetRandomItem(), nullptr);

    container.SetDatas(std::vector<int>{1, 2, 3});
    // Taken before the removal, because the container no longer lists the object afterwards and
    // its state is still to be checked.
    engine::Ref<Marker> second = container.Objects()[1];
    container.RemoveObject([](Marker* m) { return m != nullptr && m->value == 2; });
    EXPECT_EQ(container.Count(), 2);
    // Removal requests the destruction and doesn't carry it out on the spot, so the object can
    // still be queried here.
    EXPECT_TRUE(second->sceneObject().destroyRequested());

    // Switches the parent object, not the copies one by one.
    container.SetActive(false);
    EXPECT_FALSE(container.parent->sceneObject().activeSelf());
    container.Clear();
    EXPECT_EQ(container.Count(), 0);
    // With no copies left there is nothing to pick, and the answer is null.
    EXPECT_EQ(container.GetRandomItem(), nullptr);
}

TEST_F(CollectionsTest, InstanceContainerWithoutTemplateRunsOnlyExistingIndexes) {
    engine::LogCapture log;
    MarkerContainer container;
    container.SetDatas(std::vector<int>{1, 2});
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "模板为空"));
    // No copy could be made, so neither of the two data items has an object at its index and the
    // hook isn't called.
    EXPECT_TRUE(container.indexes.empty());
    // Adding without a template makes nothing and fills nothing (the fill
    // hook would otherwise receive a missing object).
    EXPECT_EQ(container.AddData(3), nullptr);
    EXPECT_EQ(container.Count(), 0);
    EXPECT_TRUE(container.indexes.empty());
}

TEST_F(CollectionsTest, CheckListWithObjectsRaisesAddsThenRemovals) {
    DictionaryCheckList<Marker> tracked;
    std::vector<std::string> events;
    tracked.AddCheckListChangeHandler(DictionaryCheckList<Marker>::CheckListEvent(
        [&](DictionaryCheckList<Marker>* list, Marker* item, DictionaryCheckType type) {
            // The event passes the list that raised it, so one handler could serve several lists.
            EXPECT_EQ(list, &tracked);
            events.push_back((type == DictionaryCheckType::Add ? "+" : "-") + item->sceneObject().name());
        }));
    Marker* a = MakeMarker("a");
    Marker* b = MakeMarker("b");
    engine::SceneObject* plain = world().CreateObject("plain");  // no Marker: ignored
    std::vector<engine::Ref<engine::SceneObject>> objects{&a->sceneObject(), &b->sceneObject(), plain};

    tracked.CheckList(&objects);
    EXPECT_EQ(events, (std::vector<std::string>{"+a", "+b"}));
    EXPECT_EQ(tracked.Size(), 2u);
    // This overload keys a component by the id of its scene object; the overload taking components
    // uses the component's own id.
    EXPECT_NE(tracked.Get(a->sceneObject().instanceId()), nullptr);

    events.clear();
    tracked.CheckList(&objects);
    EXPECT_TRUE(events.empty()) << "the same list twice raises nothing";

    // b leaves the list, c joins; a fails the check from now on.
    Marker* c = MakeMarker("c");
    objects = {&a->sceneObject(), &c->sceneObject()};
    tracked.CheckList(&objects, [&](Marker* m) { return m != a; });
    // Additions come first although a and b were tracked earlier. Object a is still in the list
    // but fails the check, which counts the same as having left; 2 + 1 - 2 leaves one tracked.
    EXPECT_EQ(events, (std::vector<std::string>{"+c", "-a", "-b"}));
    EXPECT_EQ(tracked.Size(), 1u);

    events.clear();
    // A null list means no check at all: what is tracked stays, unlike with an empty list, which
    // removes everything.
    tracked.CheckList(nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tracked.Size(), 1u);
}

TEST_F(CollectionsTest, CheckListWithComponentsRaisesAddsAsItTracks) {
    DictionaryCheckList<Marker> tracked;
    std::vector<std::string> events;
    // Held in a variable because the same handler has to be passed again to unregister it.
    auto handler = DictionaryCheckList<Marker>::CheckListEvent(
        [&](DictionaryCheckList<Marker>*, Marker* item, DictionaryCheckType type) {
            events.push_back((type == DictionaryCheckType::Add ? "+" : "-") + item->sceneObject().name());
        });
    tracked.AddCheckListChangeHandler(handler);
    Marker* a = MakeMarker("a");
    Marker* b = MakeMarker("b");
    tracked.CheckList(std::vector<engine::Ref<Marker>>{a, b});
    EXPECT_EQ(events, (std::vector<std::string>{"+a", "+b"}));
    EXPECT_NE(tracked.Get(a->instanceId()), nullptr) << "keyed by the component's own id";

    events.clear();
    // b is in both lists and raises nothing; a is missing from the new one and is reported as
    // removed.
    tracked.CheckList(std::vector<engine::Ref<Marker>>{b});
    EXPECT_EQ(events, (std::vector<std::string>{"-a"}));

    EXPECT_TRUE(tracked.RemoveCheckListChangeHandler(handler));
    events.clear();
    tracked.CheckList(std::vector<engine::Ref<Marker>>{});
    EXPECT_TRUE(events.empty());
    // The last entry is dropped even though no handler is left to hear of it.
    EXPECT_EQ(tracked.Size(), 0u);
}

TEST(SerializableDictionaryTest, WorkingCopyAndLists) {
    SerializableDictionary<std::string, int> d;
    EXPECT_TRUE(d.Add("a", 1));
    EXPECT_TRUE(d.Add("b", 2));
    {
        engine::LogCapture log;
        // Adding an existing key is refused with one error line and keeps the old value; Set() is
        // the call that stores without this check.
        EXPECT_FALSE(d.Add("a", 9));
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
    EXPECT_EQ(d.Get("a"), 1);
    // A missing key reads as the default value, so ContainsKey() is needed to tell it from a
    // stored 0.
    EXPECT_EQ(d.Get("missing"), 0);
    EXPECT_TRUE(d.ContainsKey("b"));
    EXPECT_EQ(d.Count(), 2);

    d.Set("c", 3);  // the lists catch up only before a save
    EXPECT_EQ(d.GetKey(), (std::vector<std::string>{"a", "b"}));
    d.OnBeforeSerialize();
    EXPECT_EQ(d.GetKey(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d._values, (std::vector<int>{1, 2, 3}));

    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    // Remove() updates both lists at once, with no save hook in between, and keeps them aligned: 2
    // goes together with "b".
    EXPECT_EQ(d._keys, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(d._values, (std::vector<int>{1, 3}));
    EXPECT_FALSE(d.ContainsKey("b"));
}

TEST(SerializableDictionaryTest, LoadingPairsUpTheShorterList) {
    SerializableDictionary<std::string, int> d;
    // Fills the public lists directly, as a load would, then runs the hook that rebuilds the
    // dictionary. Three keys and two values give two pairs, and "z" is left out.
    d._keys = {"x", "y", "z"};
    d._values = {1, 2};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Get("y"), 2);
    EXPECT_FALSE(d.ContainsKey("z"));

    engine::LogCapture log;
    d._keys = {"x", "x"};
    d._values = {1, 2};
    d.OnAfterDeserialize();
    // A count of 1 also shows that loading starts afresh: "y" from the previous load is gone.
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Get("x"), 1) << "the first of a repeated key is kept";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST(SerializableDictionaryTest, StoredAsTwoListsInRecords) {
    Holder h;
    h.table.Add("one", 1);
    // Set() leaves the lists behind, so "two" reaches the JSON only if saving runs the hook that
    // refreshes them.
    h.table.Set("two", 2);
    const std::string json = engine::ToJson(h);
    EXPECT_EQ(json, R"({"table":{"_keys":["one","two"],"_values":[1,2]}})");
    // The uneven lists are accepted here as well: "q" pairs with 6 and "r" has no value, so the
    // count is 2.
    engine::JsonResult<Holder> back = engine::FromJson<Holder>(R"({"table":{"_keys":["p","q","r"],"_values":[5,6]}})");
    ASSERT_TRUE(back.ok) << back.error;
    ASSERT_TRUE(back.value.has_value());
    EXPECT_EQ(back.value->table.Count(), 2);
    EXPECT_EQ(back.value->table.Get("q"), 6);
}

TEST(CustomDictionaryConverterTest, PairsInOrderAndBack) {
    using Converter = CustomDictionaryConverter<std::string, int>;
    // Checked at compile time: both key and value type have to match, so a float map is turned
    // down by the int converter.
    static_assert(Converter::CanConvert<engine::OrderedMap<std::string, int>>());
    static_assert(!Converter::CanConvert<engine::OrderedMap<std::string, float>>());
    Converter::Dictionary d;
    d.Set("b", 2);
    d.Set("a", 1);
    // Pairs keep their insertion order, b before a, and are not sorted by key.
    EXPECT_EQ(Converter::WriteJson(d).dump(), R"([{"Key":"b","Value":2},{"Key":"a","Value":1}])");

    Converter::ReadResult read = Converter::ReadJson(Converter::Json::parse(R"([{"Key":"x","Value":7}])"));
    ASSERT_TRUE(read.ok);
    ASSERT_TRUE(read.value.has_value());
    EXPECT_EQ(*read.value->Get("x"), 7);

    // JSON null is a successful read without a dictionary, so callers must test the value as well
    // as ok.
    Converter::ReadResult null = Converter::ReadJson(Converter::Json(nullptr));
    EXPECT_TRUE(null.ok);
    EXPECT_FALSE(null.value.has_value());

    Converter::ReadResult repeated =
        Converter::ReadJson(Converter::Json::parse(R"([{"Key":"x","Value":1},{"Key":"x","Value":2}])"));
    // A repeated key fails the whole read, whereas SerializableDictionary keeps the first and logs
    // an error.
    EXPECT_FALSE(repeated.ok);
    EXPECT_FALSE(Converter::ReadJson(Converter::Json::parse(R"([{"Key":"x","Value":"text"}])")).ok);
    // A plain JSON object is refused: the format is an array of Key and Value pairs.
    EXPECT_FALSE(Converter::ReadJson(Converter::Json::parse(R"({"x":1})")).ok);
}

}  // namespace
}  // namespace VyrGame
