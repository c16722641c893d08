/*
 * Drives the areas through physics steps and direct pointer calls, and checks which listener lists
 * run, how often, and which objects count as inside. The fixture builds 2D areas whose lists add
 * to counts_, and movers that the tests shift by position. A move has to be followed by Physics
 * before its contacts can show in the counters. The 3D and collision tests hook their own
 * listeners to the same counters, while the filter and click tests need no physics at all.
 */
#include "framework/area/trigger_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/body.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "framework/area/click_area.h"
#include "framework/area/collision_area.h"
#include "framework/area/trigger_area_3d.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

// Opens the filter test to the table below.
class FilterProbe : public BaseColliderArea {
  public:
    bool Check(const engine::Component& c) const { return CheckValid(c); }
};

// Counts the 3D hooks, to tell them from the lists.
class Area3DProbe : public TriggerArea3D {
  public:
    int exitHooks = 0;
    void OnExitTrigger(engine::Collider3D* other) override {
        TriggerArea3D::OnExitTrigger(other);
        ++exitHooks;
    }
};

class AreaTest : public testing::FrameworkTest {
  protected:
    // One tally for each kind of list. GoogleTest builds a new fixture object for each test, so
    // the tallies start at zero every time.
    struct Counts {
        int enter = 0, stay = 0, exit = 0;
    };

    // Builds a 2 by 2 trigger box at the object's starting position, with all three lists counting
    // into counts_. An empty filterTag lets every tag through. The listeners hold the fixture's
    // `this`, so the area must not run them after the fixture is gone.
    TriggerArea* MakeArea(const std::string& filterTag) {
        auto* obj = world().CreateObject("Area");
        obj->AddComponent<engine::BoxShape2D>()->SetSize({2, 2});
        obj->GetComponent<engine::BoxShape2D>()->SetTrigger(true);
        auto* area = obj->AddComponent<TriggerArea>();
        area->filterTag = filterTag;
        area->enterHandles.AddListener(engine::Delegate<>([this] { ++counts_.enter; }));
        area->stayHandles.AddListener(engine::Delegate<>([this] { ++counts_.stay; }));
        area->exitHandles.AddListener(engine::Delegate<>([this] { ++counts_.exit; }));
        return area;
    }
    // Builds a 1 by 1 box with a body. The tests place movers within 0.5 of the area to be inside
    // and 40 or more away to be outside, so no case depends on the exact edge of a box.
    engine::SceneObject* MakeMover(const std::string& name, const std::string& tag, float x) {
        auto* obj = world().CreateObject(name);
        obj->SetTag(tag);
        obj->transform().SetLocalPosition({x, 0, 0});
        obj->AddComponent<engine::BoxShape2D>()->SetSize({1, 1});
        obj->AddComponent<engine::Body2D>();
        return obj;
    }
    static void MoveTo(engine::SceneObject* o, float x) { o->transform().SetLocalPosition({x, 0, 0}); }
    // Enough frames for at least one physics step.
    void Physics() { Step(3); }

    Counts counts_;
};

TEST_F(AreaTest, TagFilterAcceptsOnlyItsTagAndRefusedTagsAreIgnored) {
    auto* probe = world().CreateObject("F")->AddComponent<FilterProbe>();
    auto* player = world().CreateObject("P");
    player->SetTag("Player");
    auto* enemy = world().CreateObject("E");
    enemy->SetTag("Enemy");
    auto* pc = player->AddComponent<engine::BoxShape2D>();
    auto* ec = enemy->AddComponent<engine::BoxShape2D>();

    struct Case {
        const char* filterTag;
        std::vector<std::string> refused;
        bool player, enemy;
    };
    // A set filterTag lets only that tag through, and the refused tags are taken out on top of
    // that. In the last row both name "Player": the player is refused although it matches the
    // filter, and the enemy fails the filter, so nobody passes.
    const Case cases[] = {
        {"", {}, true, true},
        {"Player", {}, true, false},
        {"", {"Player"}, false, true},
        {"Player", {"Player"}, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.filterTag) + "/" + std::to_string(k.refused.size()));
        probe->filterTag = k.filterTag;
        probe->filterTags.clear();
        for (const auto& t : k.refused) {
            probe->AddFilterTag(t);
            probe->AddFilterTag(t);  // added once
        }
        // Each refused tag was added twice, so a row with one refusal must still hold one entry,
        // not two.
        EXPECT_EQ(probe->filterTags.size(), k.refused.size());
        EXPECT_EQ(probe->Check(*pc), k.player);
        EXPECT_EQ(probe->Check(*ec), k.enemy);
    }
    // The last row left "Player" refused. With the filter tag emptied, only that refusal can keep
    // the player out, so passing now shows that RemoveFilterTag took it away.
    probe->filterTag = "";
    probe->RemoveFilterTag("Player");
    EXPECT_TRUE(probe->Check(*pc));
}

TEST_F(AreaTest, TwoObjectsInsideOneLeavesExitRunsWhileTheOtherStays) {
    TriggerArea* area = MakeArea("Player");
    auto* a = MakeMover("A", "Player", 50);
    auto* b = MakeMover("B", "Player", 60);
    auto* other = MakeMover("C", "Enemy", 70);
    // A second collider on B: B still counts once.
    b->AddComponent<engine::CircleShape2D>()->SetRadius(0.5f);
    // The movers are still at 50, 60 and 70 here, so the enters counted below come from the moves
    // and not from the set-up.
    Physics();
    MoveTo(a, 0);
    MoveTo(b, 0.5f);
    MoveTo(other, -0.5f);
    Physics();
    // Four colliders reach the area: A's box, B's box and circle, and C's box. C fails the tag
    // filter and B counts once, which leaves two enters.
    EXPECT_EQ(counts_.enter, 2);
    EXPECT_GT(counts_.stay, 0);
    ASSERT_EQ(area->EnterSceneObjects().size(), 2u);
    EXPECT_EQ(area->EnterSceneObjects()[0].get(), a);
    EXPECT_EQ(area->EnterSceneObjects()[1].get(), b);

    MoveTo(a, 50);
    Physics();
    EXPECT_EQ(counts_.exit, 1);
    EXPECT_TRUE(area->IsTriggerIn());
    EXPECT_EQ(area->EnterSceneObjects().size(), 1u);

    // Disabling with B inside runs the exit list once and empties the list.
    area->SetEnabled(false);
    // One exit from A leaving and one from disabling with B inside.
    EXPECT_EQ(counts_.exit, 2);
    EXPECT_FALSE(area->IsTriggerIn());
}

// SetValid works on the area's whole scene object and not just on the component, so IsValid and
// the object's own active flag must agree after both calls.
TEST_F(AreaTest, SetValidSwitchesTheAreasObject) {
    TriggerArea* area = MakeArea("");
    area->SetValid(false);
    EXPECT_FALSE(area->IsValid());
    EXPECT_FALSE(area->sceneObject().activeSelf());
    area->SetValid(true);
    EXPECT_TRUE(area->IsValid());
    EXPECT_TRUE(area->sceneObject().activeSelf());
}

// Counts the hook and the list separately, because OnDisabled calls OnExitTrigger directly and
// does not invoke exitHandles. The 2D area differs here: its override invokes the list from inside
// the hook.
TEST_F(AreaTest, Disabling3DAreaRunsOnlyItsExitHook) {
    auto* obj = world().CreateObject("Area3D");
    auto* box = obj->AddComponent<engine::BoxShape3D>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    auto* area = obj->AddComponent<Area3DProbe>();
    area->enterHandles.AddListener(engine::Delegate<>([this] { ++counts_.enter; }));
    area->exitHandles.AddListener(engine::Delegate<>([this] { ++counts_.exit; }));
    auto* ball = world().CreateObject("Ball");
    ball->AddComponent<engine::SphereShape3D>()->SetRadius(0.5f);
    ball->AddComponent<engine::Body3D>();
    // Box and ball both stay where they were created, so they overlap without a move and the first
    // steps give one enter.
    Physics();
    EXPECT_EQ(counts_.enter, 1);
    EXPECT_TRUE(area->IsTriggerIn());
    area->SetEnabled(false);
    EXPECT_EQ(area->exitHooks, 1);
    EXPECT_EQ(counts_.exit, 0);
    EXPECT_FALSE(area->IsTriggerIn());
}

// The wall's box is not made a trigger, so this covers solid contacts. Both movers start on top of
// it, and the enemy at -0.5 fails the filter, which leaves one enter.
TEST_F(AreaTest, CollisionAreaReportsFilteredContacts) {
    auto* obj = world().CreateObject("Wall");
    obj->AddComponent<engine::BoxShape2D>()->SetSize({2, 2});
    auto* area = obj->AddComponent<CollisionArea>();
    area->filterTag = "Player";
    area->onEnterEvent.AddListener(engine::Delegate<>([this] { ++counts_.enter; }));
    area->onExitEvent.AddListener(engine::Delegate<>([this] { ++counts_.exit; }));
    auto* player = MakeMover("P", "Player", 0.5f);
    MakeMover("E", "Enemy", -0.5f);
    Physics();
    EXPECT_EQ(counts_.enter, 1);
    MoveTo(player, 40);
    Physics();
    EXPECT_EQ(counts_.exit, 1);
}

TEST_F(AreaTest, ClickAreaAnswersThePrimaryButtonOnly) {
    auto* area = world().CreateObject("Click")->AddComponent<ClickArea>();
    std::vector<std::string> ran;
    area->clickHandles.AddListener(engine::Delegate<>([&] { ran.push_back("click"); }));
    area->pressHandles.AddListener(engine::Delegate<>([&] { ran.push_back("press"); }));
    area->releaseHandles.AddListener(engine::Delegate<>([&] { ran.push_back("release"); }));
    // Buttons 1 and 2 go first. Had either run a list, its entries would stand before the three of
    // button 0 and the comparison below would fail, so one check covers both the order and the
    // refused buttons.
    for (int button : {1, 2, 0}) {
        engine::PointerEventData e;
        e.button = button;
        area->HandlePointerDown(e);
        area->HandlePointerUp(e);
        area->HandlePointerClick(e);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"press", "release", "click"}));
}

}  // namespace
}  // namespace VyrGame
