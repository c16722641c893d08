/*
 * Checks the grid's cell positions, pivots, sorting and layout timing, along with the spring that
 * glides children to their cells. MakeGrid builds a grid object with numbered children, and the
 * position tests then call Reposition directly, so they see a layout without running a frame. The
 * timing and spring tests advance frames with Step.
 */
#include "framework/layout/vyr_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/layout/spring_position.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using engine::Vector3;

class VyrGridTest : public testing::FrameworkTest {
  protected:
    // A grid with `count` children named c0, c1, ...; the grid's first frame
    // has not run yet.
    VyrGrid* MakeGrid(int count) {
        engine::SceneObject* root = world().CreateObject("grid");
        for (int i = 0; i < count; ++i) world().CreateObject("c" + std::to_string(i), &root->transform());
        return root->AddComponent<VyrGrid>();
    }
    // i is the place among the transform's children, not an index into the grid's filtered and
    // sorted list.
    static Vector3 Pos(VyrGrid* grid, int i) { return grid->transform().GetChild(i)->localPosition(); }
};

TEST_F(VyrGridTest, PositionsForEachPivot) {
    struct Case {
        VyrPivot pivot;
        float fx, fy;  // the block shift taken away from every child
    };
    const Case cases[] = {
        {VyrPivot::TopLeft, 0, 0},        {VyrPivot::Top, 100, 0},       {VyrPivot::TopRight, 200, 0},
        {VyrPivot::Left, 0, -25},         {VyrPivot::Center, 100, -25},  {VyrPivot::Right, 200, -25},
        {VyrPivot::BottomLeft, 0, -50},   {VyrPivot::Bottom, 100, -50},  {VyrPivot::BottomRight, 200, -50},
    };
    // Places before the pivot shift, three per row: the first row at y 0, the second at y -50.
    // Center takes away (100, -25), half of the block's extent on both axes, so child 0 lands at
    // (-100, 25).
    const Vector3 base[] = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {0, -50, 0}, {100, -50, 0}};
    for (const auto& c : cases) {
        VyrGrid* grid = MakeGrid(5);
        grid->maxPerLine = 3;
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->pivot = c.pivot;
        grid->Reposition();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Pos(grid, i), Vector3(base[i].x - c.fx, base[i].y - c.fy, 0))
                << "pivot " << static_cast<int>(c.pivot) << " child " << i;
        grid->sceneObject().SetActive(false);
    }
}

TEST_F(VyrGridTest, VerticalColumnsAndEndlessLine) {
    VyrGrid* grid = MakeGrid(3);
    grid->arrangement = VyrGrid::Arrangement::Vertical;
    grid->maxPerLine = 2;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->pivot = VyrPivot::Center;
    grid->offset = {1, 2};
    grid->Reposition();
    // Two per column puts child 2 at the top of the second column. Both highest indexes are 1, so
    // the centre shift is (50, -25) and child 1 goes from (0, -50) to (1 - 50, -50 + 2 + 25).
    EXPECT_EQ(Pos(grid, 0), Vector3(1 - 50, 2 + 25, 0));
    EXPECT_EQ(Pos(grid, 1), Vector3(1 - 50, -50 + 2 + 25, 0));
    EXPECT_EQ(Pos(grid, 2), Vector3(100 + 1 - 50, 2 + 25, 0));

    VyrGrid* row = MakeGrid(4);
    // maxPerLine stays 0, so the row never wraps and child 3 lies at x 30.
    row->cellWidth = 10;
    row->Reposition();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pos(row, i), Vector3(10.0f * static_cast<float>(i), 0, 0)) << i;
}

TEST_F(VyrGridTest, CellSnapRoundsHalvesToEven) {
    VyrGrid* grid = MakeGrid(3);
    grid->arrangement = VyrGrid::Arrangement::CellSnap;
    grid->cellWidth = 10;
    grid->cellHeight = 10;
    // -15 / 10 = -1.5 rounds to -2 and 5 / 10 = 0.5 to 0, while 14 is no tie and goes to the
    // nearest cell, 10.
    grid->transform().GetChild(0)->SetLocalPosition({25, -15, 3});
    grid->transform().GetChild(1)->SetLocalPosition({35, 5, 0});
    grid->transform().GetChild(2)->SetLocalPosition({-25, 14, 0});
    grid->Reposition();
    EXPECT_EQ(Pos(grid, 0), Vector3(20, -20, 3)) << "z stays";
    EXPECT_EQ(Pos(grid, 1), Vector3(40, 0, 0));
    EXPECT_EQ(Pos(grid, 2), Vector3(-20, 10, 0));
}

TEST_F(VyrGridTest, HiddenChildrenKeepPlaceButShift) {
    VyrGrid* grid = MakeGrid(3);
    grid->hideInactive = true;
    grid->cellWidth = 10;
    grid->pivot = VyrPivot::Top;
    engine::Transform* hidden = grid->transform().GetChild(1);
    // No cell of this grid lies here, so ending at 500 - 5 = 495 shows that the child got the
    // shift without a cell.
    hidden->SetLocalPosition({500, 7, 0});
    hidden->sceneObject().SetActive(false);
    grid->Reposition();
    EXPECT_EQ(Pos(grid, 0), Vector3(-5, 0, 0)) << "two laid out: block width 10, shift 5";
    EXPECT_EQ(Pos(grid, 2), Vector3(5, 0, 0));
    EXPECT_EQ(hidden->localPosition(), Vector3(495, 7, 0)) << "left out of the layout, shifted all the same";
    EXPECT_EQ(grid->GetIndex(hidden), -1);
    // With the hidden child filtered out, grid index 1 is the transform's child 2, and index 2 is
    // past the end.
    EXPECT_EQ(grid->GetChild(1), grid->transform().GetChild(2));
    EXPECT_EQ(grid->GetChild(2), nullptr);
}

TEST_F(VyrGridTest, SortingRules) {
    VyrGrid* grid = MakeGrid(0);
    // Created out of order, so child order and name order differ. The default cell width is 1, so
    // x equals the sorted index.
    for (const char* name : {"b", "c", "a"}) world().CreateObject(name, &grid->transform());
    grid->sorting = VyrGrid::Sorting::Alphabetic;
    grid->Reposition();
    EXPECT_EQ(grid->transform().Find("a")->localPosition().x, 0.0f);
    EXPECT_EQ(grid->transform().Find("b")->localPosition().x, 1.0f);
    EXPECT_EQ(grid->transform().Find("c")->localPosition().x, 2.0f);

    grid->sorting = VyrGrid::Sorting::Custom;
    grid->onCustomSort = [](engine::Transform* x, engine::Transform* y) { return -VyrGrid::SortByName(x, y); };
    grid->Reposition();
    EXPECT_EQ(grid->transform().Find("c")->localPosition().x, 0.0f) << "reverse order";

    grid->sorting = VyrGrid::Sorting::Vertical;
    // The y values 9, 5 and -1 order the list b, a, c. Only GetChildList is called from here on,
    // so the positions stay as set.
    grid->transform().Find("a")->SetLocalPosition({0, 5, 0});
    grid->transform().Find("b")->SetLocalPosition({0, 9, 0});
    grid->transform().Find("c")->SetLocalPosition({0, -1, 0});
    const std::vector<engine::Transform*> list = grid->GetChildList();
    EXPECT_EQ(list[0]->sceneObject().name(), "b") << "top first";
    EXPECT_EQ(list[2]->sceneObject().name(), "c");
    grid->arrangement = VyrGrid::Arrangement::CellSnap;
    EXPECT_EQ(grid->GetChildList()[0]->sceneObject().name(), "b") << "cell snap never sorts: child order";
}

TEST_F(VyrGridTest, FirstFrameAndRequestsLayOutOnce) {
    VyrGrid* grid = MakeGrid(2);
    int laidOut = 0;
    grid->onReposition = engine::Delegate<>([&] { ++laidOut; });
    // The first frame lays out and disables the grid, so the next Step brings no second layout.
    Step();
    EXPECT_EQ(laidOut, 1);
    EXPECT_TRUE(grid->initDone());
    EXPECT_FALSE(grid->enabled()) << "disabled between requests";
    EXPECT_EQ(Pos(grid, 1), Vector3(1, 0, 0));
    Step();
    EXPECT_EQ(laidOut, 1);
    grid->SetRepositionNow(false);
    Step();
    EXPECT_EQ(laidOut, 1) << "false does nothing";
    grid->SetRepositionNow(true);
    Step(3);
    EXPECT_EQ(laidOut, 2) << "one layout per request";
}

TEST_F(VyrGridTest, AddAndRemoveChildren) {
    VyrGrid* grid = MakeGrid(2);
    grid->Reposition();
    engine::SceneObject* extra = world().CreateObject("extra");
    extra->transform().SetPosition({50, 50, 0});
    grid->AddChild(&extra->transform());
    EXPECT_EQ(extra->transform().parent(), &grid->transform());
    EXPECT_EQ(extra->transform().localPosition(), Vector3(2, 0, 0));
    grid->AddChild(nullptr);
    // RemoveChild lays out the remaining list but leaves child 0 parented, so indexes into the
    // transform are unchanged and child 1 now takes the first cell.
    EXPECT_TRUE(grid->RemoveChild(grid->transform().GetChild(0)));
    EXPECT_EQ(Pos(grid, 1), Vector3(0, 0, 0)) << "the rest laid out without the removed one";
    EXPECT_EQ(extra->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_FALSE(grid->RemoveChild(&world().CreateObject("stranger")->transform()));
}

TEST_F(VyrGridTest, SmoothLayoutGlidesFarChildrenOnly) {
    VyrGrid* grid = MakeGrid(2);
    grid->cellWidth = 10;
    // 0.005 squared is 0.000025, under the 0.0001 limit, so this child gets no spring.
    grid->transform().GetChild(0)->SetLocalPosition({0.005f, 0, 0});  // within 0.01 of its place
    grid->Reposition(true);
    EXPECT_EQ(Pos(grid, 0), Vector3(0, 0, 0)) << "jumps";
    EXPECT_EQ(grid->transform().GetChild(0)->GetComponent<SpringPosition>(), nullptr);
    auto* spring = grid->transform().GetChild(1)->GetComponent<SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->strength, 15.0f);
    EXPECT_TRUE(spring->ignoreTimeScale);
    EXPECT_EQ(Pos(grid, 1), Vector3(0, 0, 0)) << "not moved yet";
    EXPECT_FALSE(grid->animateSmoothly) << "restored after the call";
    SetTimeScale(0.0);
    Step(60);
    EXPECT_EQ(Pos(grid, 1), Vector3(10, 0, 0)) << "arrives in unscaled time";
    EXPECT_FALSE(spring->enabled());
}

TEST_F(VyrGridTest, SpringAtTargetStopsOnFirstFrame) {
    engine::SceneObject* o = world().CreateObject("o");
    o->transform().SetLocalPosition({3, 4, 0});
    int finished = 0;
    SpringPosition* seen = nullptr;
    SpringPosition* sp = SpringPosition::Begin(*o, {3, 4, 0}, 10.0f);
    // Set after Begin, which clears the callback. The lambda records current during the call,
    // since it is null again afterwards.
    sp->onFinished = engine::Delegate<>([&] {
        ++finished;
        seen = SpringPosition::current;
    });
    // A starting distance of 0 gives threshold 0, and 0 >= 0 ends the motion on the first update;
    // the spring is then disabled, so the later frames add no second call.
    Step(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seen, sp);
    EXPECT_EQ(SpringPosition::current, nullptr);
    EXPECT_FALSE(sp->enabled());
}

TEST_F(VyrGridTest, SpringStepsTowardTarget) {
    engine::SceneObject* o = world().CreateObject("o");
    SpringPosition* sp = SpringPosition::Begin(*o, {100, 0, 0}, 10.0f);
    Step();
    // One frame of 1/60 s: 17 steps of 1% each.
    const float expected = 100.0f * (1.0f - std::pow(0.99f, 17.0f));
    // 0.99 to the 17th power is about 0.843, so x is near 15.7 after one frame.
    EXPECT_NEAR(o->transform().localPosition().x, expected, 1e-2f);
    EXPECT_TRUE(sp->enabled());
    // The threshold is 0.1, or about 0.32 units from the target, reached after roughly 34 frames;
    // the rest confirm that the object stays there.
    Step(600);
    EXPECT_EQ(o->transform().localPosition(), Vector3(100, 0, 0)) << "exactly on the target";
    EXPECT_FALSE(sp->enabled());
}

}  // namespace
}  // namespace VyrGame
