/*
 * Drives the wrap content through a real view and world, recording each fill request as item name,
 * wrap index and real index. Build makes the hierarchy with items placed in reverse, and the first
 * Step then sorts, lays out and fills them. Later view moves reach the content through onClipMove
 * at once, so those tests read the results without another Step. The rest cover the view's clip
 * offset and corners, culling, an empty list and dragging.
 */
#include "framework/layout/vyr_wrap_content.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/layout/vyr_wrap_drag_area.h"
#include "framework/layout/vyr_wrap_view.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using engine::Vector3;
using Fill = std::tuple<std::string, int, int>;  // item name, wrap index, real index

class VyrWrapContentTest : public testing::FrameworkTest {
  protected:
    // view (clip window centred at `centre` on the list's axis) > content > items i0..i{n-1}.
    void Build(int count, bool horizontal, float centre, float window) {
        // The items are created before the content component, so they are already children when
        // its OnStart collects them.
        engine::SceneObject* viewObj = world().CreateObject("view");
        view = viewObj->AddComponent<VyrWrapView>();
        view->clipCenter = horizontal ? engine::Vector2(centre, 0) : engine::Vector2(0, centre);
        view->clipSize = horizontal ? engine::Vector2(window, 100) : engine::Vector2(100, window);
        engine::SceneObject* contentObj = world().CreateObject("content", &viewObj->transform());
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* item = world().CreateObject("i" + std::to_string(i), &contentObj->transform());
            // Out of order on purpose: the content sorts by position.
            const float at = 100.0f * static_cast<float>(count - 1 - i);
            // With three items, i2 starts at 0, i1 at 100 and i0 at 200, so sorted order is the
            // reverse of creation order.
            item->transform().SetLocalPosition(horizontal ? Vector3(at, 0, 0) : Vector3(0, -at, 0));
        }
        content = contentObj->AddComponent<VyrWrapContent>();
        content->itemSize = 100;
        content->isHorizontal = horizontal;
        // Off by default here so that no item is deactivated; the culling test switches it back
        // on.
        content->cullContent = false;
        content->onInitializeItem = engine::Delegate<engine::SceneObject*, int, int>(
            [this](engine::SceneObject* o, int wrap, int real) { fills.emplace_back(o->name(), wrap, real); });
    }
    VyrWrapView* view = nullptr;
    VyrWrapContent* content = nullptr;
    std::vector<Fill> fills;
};

TEST_F(VyrWrapContentTest, FirstFrameLaysOutAndFillsEveryItem) {
    // Extent is 150 around centre 100 and the items lie at most 100 away, so nothing wraps. The
    // second round of fills comes purely from the first-pass flag.
    Build(3, true, 100, 300);
    Step();
    ASSERT_EQ(content->children().size(), 3u);
    EXPECT_EQ(content->children()[0]->sceneObject().name(), "i2") << "sorted by x";
    EXPECT_EQ(content->children()[2]->localPosition(), Vector3(200, 0, 0));
    const std::vector<Fill> expected = {{"i2", 0, 0}, {"i1", 1, 1}, {"i0", 2, 2},   // lay out
                                        {"i2", 0, 0}, {"i1", 1, 1}, {"i0", 2, 2}};  // first wrap pass
    EXPECT_EQ(fills, expected);
}

TEST_F(VyrWrapContentTest, MovingTheViewRecyclesOneItem) {
    Build(5, true, 200, 500);
    Step();
    // Drops the first-frame fills, leaving just what the move causes.
    fills.clear();
    // Moving the view by -60 shifts the clip offset by +60, so the centre goes from 200 to 260.
    // The item at 0 is then 260 away, past the extent of 250, and wraps to 500, which is real
    // index 5.
    view->SetLocalPosition({-60, 0, 0});
    EXPECT_EQ(view->ClipOffset(), engine::Vector2(60, 0));
    const std::vector<Fill> expected = {{"i4", 0, 5}};
    EXPECT_EQ(fills, expected) << "only the item that left the window is filled";
    EXPECT_EQ(content->children()[0]->localPosition(), Vector3(500, 0, 0));
    EXPECT_EQ(content->children()[1]->localPosition(), Vector3(100, 0, 0));

    fills.clear();
    // The centre becomes 140. The item at 500 is 360 away and returns to 0, and the one at 400 is
    // 260 away and goes to -100, real index -1. Fills arrive in wrap index order.
    view->SetLocalPosition({60, 0, 0});
    const std::vector<Fill> back = {{"i4", 0, 0}, {"i0", 4, -1}};
    EXPECT_EQ(fills, back) << "moving the other way brings the first back and wraps the last";
}

TEST_F(VyrWrapContentTest, VerticalRealIndexCountsDownward) {
    Build(3, false, -100, 300);
    Step();
    // Items sit at 0, -100 and -200, so the real index is the wrap index negated.
    for (const Fill& f : fills) EXPECT_EQ(std::get<2>(f), -std::get<1>(f)) << std::get<0>(f);
}

TEST_F(VyrWrapContentTest, SmallClipChangesAreDropped) {
    // No Step runs, so the content has not subscribed, and the test looks at the view's own event
    // alone.
    Build(2, true, 0, 200);
    int moves = 0;
    view->onClipMove.Add(engine::Delegate<VyrWrapView*>([&](VyrWrapView*) { ++moves; }));
    view->SetClipOffset({0.0005f, 0});
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(view->ClipOffset(), engine::Vector2(0, 0)) << "not stored";
    // Measured against the stored offset, which is still 0 because the smaller change was dropped.
    view->SetClipOffset({0.002f, 0});
    EXPECT_EQ(moves, 1);
    view->SetLocalPosition(view->LocalPosition());
    EXPECT_EQ(moves, 1) << "the same position changes nothing";
}

TEST_F(VyrWrapContentTest, CornersAndCulling) {
    Build(5, true, 200, 200);
    content->cullContent = true;
    // Moving the transform carries window and content along together, so the window keeps its
    // place in the content's space.
    view->transform().SetPosition({1000, 0, 0});
    const engine::Vector3(&corners)[4] = view->WorldCorners();
    // The window is 200 wide around x 200 and 100 high around y 0, shifted by 1000: x runs from
    // 1100 to 1300 and y from -50 to 50.
    EXPECT_EQ(corners[0], Vector3(1100, -50, 0)) << "bottom-left";
    EXPECT_EQ(corners[2], Vector3(1300, 50, 0)) << "top-right";
    Step();
    // In the content's space the window is 100..300, so min 0 and max 400;
    // an item's distance from the window's centre (200) is what is compared
    // with them: only the items at 300 and 400 (distances 100 and 200) stay on.
    std::vector<std::string> active;
    for (const auto& item : content->children()) {
        if (item->sceneObject().activeSelf()) active.push_back(item->sceneObject().name());
    }
    // Names come in sorted order, by position, which is why i1 stands before i0.
    EXPECT_EQ(active, (std::vector<std::string>{"i1", "i0"}));
    // Culling does not move items: the farthest is 200 from the centre, inside the extent of 250.
    EXPECT_EQ(content->children()[3]->localPosition(), Vector3(300, 0, 0));
}

TEST_F(VyrWrapContentTest, EmptyListDoesNothing) {
    Build(0, true, 0, 100);
    Step();
    // With no children the extent is 0 and the loop has nothing to visit, so the move causes no
    // fill.
    view->SetLocalPosition({-500, 0, 0});
    EXPECT_TRUE(fills.empty());
}

TEST_F(VyrWrapContentTest, DragAreaMovesTheViewAlongItsAxis) {
    // Screen state is shared beyond this world, so it is reset before the test and again at its
    // end.
    engine::Screen::ResetForTests();
    engine::SceneObject* camObj = world().CreateObject("cam");
    camObj->SetTag("Main");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    Build(3, true, 100, 300);
    auto* area = world().CreateObject("area")->AddComponent<VyrWrapDragArea>();
    area->wrapView = view;
    // Turns world points into pointer positions, so the drag can be stated in world units whatever
    // the screen size.
    auto screen = [&](Vector3 w) {
        const Vector3 s = cam->WorldToScreen(w);
        return engine::Vector2(s.x, s.y);
    };
    engine::PointerEventData e;
    e.pointerId = 0;
    e.position = screen({0, 0, 0});
    area->HandleBeginDrag(e);
    // The pointer travels (2, 3) in world units, but a horizontal view takes up just the 2.
    e.position = screen({2, 3, 0});
    area->HandleDrag(e);
    EXPECT_NEAR(view->LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(view->LocalPosition().y, 0.0f, 1e-4f) << "horizontal movement only";
    area->HandleEndDrag(e);
    engine::Screen::ResetForTests();
}

}  // namespace
}  // namespace VyrGame
