/*
 * Checks how the hover moves between items placed in a plane and who is told when it changes.
 * Items are built at world positions, and most tests ask for a neighbour directly or move the
 * controller and read back the hovered item. The controller lives for the whole process, while
 * objects are made anew by each test. Expected neighbours follow from a weighted squared distance,
 * along² + (2 × across)², within 45 degrees of the item's own direction. The last test covers the
 * visible marker and forwarded presses over several frames.
 */
#include "framework/ui/vyr_navigation_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/event_handlers.h"
#include "engine/math/math_util.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/simple_nav_item.h"
#include "framework/ui/vyr_button_scale.h"

namespace VyrGame {
namespace {

// Counts the hover hook's calls.
class CountingItem : public VyrNavigationItem {
  public:
    // One entry per hook call, so the size tells how often the item was told and an empty list
    // proves that it wasn't.
    std::vector<bool> hooks;

  protected:
    void OnHoverChangedHandle(bool justNow) override { hooks.push_back(justNow); }
};

// Records the pointer events an object receives.
class PointerLog : public engine::Component,
                   public engine::PointerClickHandler,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
  public:
    // One list for the three kinds of event, so their relative order can be compared too.
    std::vector<std::string> events;
    void HandlePointerClick(engine::PointerEventData&) override { events.push_back("click"); }
    void HandlePointerDown(engine::PointerEventData&) override { events.push_back("down"); }
    void HandlePointerUp(engine::PointerEventData&) override { events.push_back("up"); }
};

class NavigationTest : public testing::FrameworkTest {
  protected:
    // The component is enabled as soon as it is added, so the order of Item calls is also the
    // order in which items are enabled. The constraint is None unless given, which allows a search
    // in all four directions.
    template <class T = CountingItem>
    T* Item(const char* name, float x, float y,
            VyrNavigationItem::Constraint constraint = VyrNavigationItem::Constraint::None) {
        engine::SceneObject* go = world().CreateObject(name);
        go->transform().SetPosition(engine::Vector3(x, y, 0.0f));
        T* item = go->AddComponent<T>();
        item->constraint = constraint;
        return item;
    }
    VyrNavigationControl& nav() { return *Visitor::Navigation(); }
};

TEST_F(NavigationTest, TheControllerIsOneInstanceReachedThroughTheLocator) {
    EXPECT_EQ(Visitor::Navigation(), VyrNavigationControl::Instance());
}

TEST_F(NavigationTest, MovesFindTheNearestItemInEachDirection) {
    //   up
    // left  centre  right  far
    //   down
    auto* centre = Item("centre", 0, 0);
    auto* left = Item("left", -2, 0);
    // Slightly off the axis, yet nearer than "far": 2² + (0.5 × 2)² = 5 against 5² = 25.
    auto* right = Item("right", 2, 0.5f);
    Item("far", 5, 0);
    auto* up = Item("up", 0, 2);
    auto* down = Item("down", 0.5f, -2);

    centre->HoverThis();
    ASSERT_EQ(nav().CurrentHoverItem(), centre);
    struct Case {
        VyrDirection dir;
        VyrNavigationItem* expected;
    };
    const Case cases[] = {{VyrDirection::left, left},
                          {VyrDirection::right, right},
                          {VyrDirection::up, up},
                          {VyrDirection::down, down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        // The previous move left the hover on a neighbour, so each case has to start from the
        // centre again.
        centre->HoverThis();
        nav().Move(c.dir);
        EXPECT_EQ(nav().CurrentHoverItem(), c.expected);
    }

    centre->HoverThis();
    nav().Move(false, true, true, false);  // right comes before up
    EXPECT_EQ(nav().CurrentHoverItem(), right);
    // From (2, 0.5) the offset to "far" is (3, -0.5), which lies well inside the cone to the
    // right.
    nav().MoveRight();
    EXPECT_EQ(nav().CurrentHoverItem()->sceneObject().name(), "far");
    nav().MoveRight();  // nothing further right: the hover stays
    EXPECT_EQ(nav().CurrentHoverItem()->sceneObject().name(), "far");
    nav().Move(VyrDirection::none);
    EXPECT_EQ(nav().CurrentHoverItem()->sceneObject().name(), "far");
}

// By plain distance the diagonal item would win, 6.25 against 9. Doubling the offset across the
// direction raises it to 13 and turns the result round.
TEST_F(NavigationTest, TheCrossAxisCountsTwice) {
    auto* centre = Item("centre", 0, 0);
    auto* straight = Item("straight", 3, 0);    // 3 * 3 = 9
    Item("diagonal", 2, 1.5f);                  // 2 * 2 + (1.5 * 2)^2 = 13, plain distance 6.25
    EXPECT_EQ(centre->GetRight(), straight);
}

TEST_F(NavigationTest, TheConeIsFortyFiveDegreesAndTiesGoToTheLaterItem) {
    auto* centre = Item("centre", 0, 0);
    const float r = 2.0f;
    // Places an item on a circle of radius 2, so the angle alone decides whether it is found.
    auto at = [&](const char* name, float degrees) {
        float rad = degrees * engine::math::kDeg2Rad;
        return Item(name, r * std::cos(rad), r * std::sin(rad));
    };
    // The edge of the cone itself still counts as inside.
    auto* edge = at("edge45", 45.0f);
    EXPECT_EQ(centre->GetRight(), edge);
    // Disabled so that the item at 46 degrees is the sole candidate; a null result then shows that
    // the angle rejects it.
    edge->SetEnabled(false);
    at("outside46", 46.0f);
    EXPECT_EQ(centre->GetRight(), nullptr);

    // Both items weigh 2² + (1 × 2)² = 8 and lie about 27 degrees off the axis, so only their
    // order can decide.
    auto* first = Item("first", 2, 1);
    auto* second = Item("second", 2, -1);  // same weighted distance, enabled later
    EXPECT_EQ(centre->GetRight(), second);
    second->SetEnabled(false);
    second->SetEnabled(true);  // enabled again: now the later one... still second
    EXPECT_EQ(centre->GetRight(), second);
    // Enabling an item again moves it behind the others in the order, so the tie now goes to this
    // one.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(centre->GetRight(), first);
}

TEST_F(NavigationTest, ConstraintsGroupsAndExplicitNeighbours) {
    using C = VyrNavigationItem::Constraint;
    auto* lonely = Item("lonely", 0, 0, C::Explicit);  // the default: no neighbours at all
    Item("right", 2, 0);
    Item("up", 0, 2);
    EXPECT_EQ(lonely->GetRight(), nullptr);
    EXPECT_EQ(lonely->GetUp(), nullptr);

    // Shares its position with "lonely" and sees the same items, so the differing results come
    // from the constraint alone.
    auto* row = Item("row", 0, 0, C::Horizontal);
    EXPECT_NE(row->GetRight(), nullptr);
    EXPECT_EQ(row->GetUp(), nullptr);
    auto* column = Item("column", 0, 0, C::Vertical);
    EXPECT_EQ(column->GetRight(), nullptr);
    EXPECT_EQ(column->GetUp()->sceneObject().name(), "up");

    // Explicit neighbours win while they are active and enabled, whatever
    // the constraint; explicit-only items are never found by a search.
    auto* centre = Item("centre", 0, 0, C::None);
    // Lies to the lower left, where no search to the right or up could find it; if it is returned,
    // the explicit link was used.
    auto* target = Item("target", -10, -10, C::Explicit);
    centre->right = engine::Ref<VyrNavigationItem>(target);
    lonely->up = engine::Ref<VyrNavigationItem>(target);
    EXPECT_EQ(centre->GetRight(), target);
    EXPECT_EQ(lonely->GetUp(), target);
    // With the link's target inactive, the centre falls back to its search and finds "right",
    // while the explicit-only item has no search to fall back on.
    target->sceneObject().SetActive(false);
    EXPECT_EQ(centre->GetRight()->sceneObject().name(), "right");
    EXPECT_EQ(lonely->GetUp(), nullptr);

    auto* other = Item("otherGroup", 0, 0);
    // The item at (2, 0) would match by position, so the null result below comes from the
    // differing group.
    other->group = 1;
    EXPECT_EQ(other->GetRight(), nullptr);
    EXPECT_EQ(VyrNavigationItem::GetList(1), std::vector<VyrNavigationItem*>{other});
}

TEST_F(NavigationTest, TheDirectionFollowsTheItemsRotation) {
    auto* centre = Item("centre", 0, 0);
    // Turned by 90 degrees, the item sees (0, 2) straight to its right and (2, 0) straight below,
    // so the answers swap.
    centre->transform().SetEulerAngles(engine::Vector3(0, 0, 90));  // local right is world up
    auto* above = Item("above", 0, 2);
    Item("beside", 2, 0);
    EXPECT_EQ(centre->GetRight(), above);
}

TEST_F(NavigationTest, HoverChangesTellTheOldItemFirstAndRaiseTheEventTwice) {
    auto* a = Item("a", 0, 0);
    auto* b = Item("b", 2, 0);
    std::vector<std::string> calls;
    // Records who is hovered at the moment of the event, which makes the empty state between two
    // items visible as "none".
    engine::Delegate<> onChanged([&] {
        auto* hovered = nav().CurrentHoverItem();
        calls.push_back(hovered ? hovered->sceneObject().name() : "none");
    });
    nav().OnNavigationChanged.Add(onChanged);
    a->OnNavigationChanged.Add(engine::Delegate<>([&] { calls.push_back("a told"); }));

    a->HoverThis();
    // Nothing was hovered before, yet the unhover step still raises the event, hence the leading
    // "none".
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "a told", "a"}));
    calls.clear();
    b->HoverThis();
    // The old item is told after the hover is cleared but before the controller's event. The new
    // item is told as well, but it has no listener here that would write to the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"a told", "none", "b"}));
    // One call for gaining the hover and one for losing it.
    EXPECT_EQ(a->hooks, (std::vector<bool>{true, true}));
    EXPECT_TRUE(b->IsHover());
    EXPECT_FALSE(a->IsHover());

    calls.clear();
    b->HoverThis();  // already hovered
    nav().SetHover(nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(nav().GetHoverItem<CountingItem>(), b);

    nav().CleanHover();
    // A single event, because no new item follows the cleared one.
    EXPECT_EQ(calls, (std::vector<std::string>{"none"}));
    EXPECT_EQ(b->hooks.size(), 2u);
    EXPECT_EQ(nav().GetHoverItem<CountingItem>(), nullptr);
    nav().MoveRight();  // no hovered item: nothing happens
    EXPECT_EQ(nav().CurrentHoverItem(), nullptr);
}

TEST_F(NavigationTest, DisablingTheHoveredItemClearsTheHoverWithoutItsHook) {
    auto* a = Item("a", 0, 0);
    a->HoverThis();
    int changes = 0;
    // Added after the hover, so the count covers the disabling alone.
    nav().OnNavigationChanged.Add(engine::Delegate<>([&] { ++changes; }));
    a->hooks.clear();

    a->SetEnabled(false);
    EXPECT_EQ(nav().CurrentHoverItem(), nullptr);
    EXPECT_EQ(changes, 1);
    // The controller's listeners hear of the change, but the item that goes away isn't called
    // back.
    EXPECT_TRUE(a->hooks.empty());
    EXPECT_TRUE(VyrNavigationItem::GetList(0).empty());
}

TEST_F(NavigationTest, SimpleItemShowsItsMarkerAndForwardsPresses) {
    engine::SceneObject* go = world().CreateObject("item");
    // Sits on the item's own object, where the forwarded presses arrive.
    auto* log = go->AddComponent<PointerLog>();
    engine::SceneObject* marker = world().CreateObject("marker", &go->transform());
    auto* scale = go->AddComponent<VyrButtonScale>();
    auto* item = go->AddComponent<SimpleNavItem>();
    item->hoverItem = engine::Ref<engine::SceneObject>(marker);
    item->btnScale = engine::Ref<VyrButtonScale>(scale);
    Step();  // first frame: the refresh hides the marker of an item not hovered
    EXPECT_FALSE(marker->activeSelf());

    item->HoverThis();
    EXPECT_TRUE(marker->activeSelf());
    Step(30);  // the punch is over
    // This is the marker's local scale, so the enlarged button above it in the hierarchy doesn't
    // affect the value.
    EXPECT_NEAR(marker->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go->transform().localScale().x, 1.05f, 1e-4f);  // the button scale follows the hover

    item->PressDown();
    // One PressDown sends the click before the down event; PressUp adds just the up event.
    EXPECT_EQ(log->events, (std::vector<std::string>{"click", "down"}));
    item->PressUp();
    EXPECT_EQ(log->events, (std::vector<std::string>{"click", "down", "up"}));

    nav().CleanHover();
    EXPECT_TRUE(marker->activeSelf());  // shrinks, stays active
    Step(15);
    EXPECT_NEAR(marker->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-4f);

    // The refresh hides the marker of an item that isn't hovered; the shrinking alone had left it
    // active at scale zero.
    item->UpdateHover();
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace VyrGame
