/*
 * Checks layouts through the positions and sizes they produce, with small panels whose numbers can
 * be worked out by hand. Some tests call RebuildNow() and read the result straight after; others
 * step the world to show that queued changes wait for the layout step. They cover grids, linear
 * layouts, fitters around text, and a fitter on the same object as a group.
 */
#include "engine/ui/layout_rebuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout_hint.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Top-left corner of a rectangle in world space.
Vector2 TopLeft(const RectTransform& r) { return Vector2(r.GetWorldCorners()[1]); }

class LayoutTest : public ::testing::Test {
  protected:
    RectTransform* Panel(Vector2 size) {
        RectTransform* p = RectTransform::Create("Panel");
        p->SetSizeDelta(size);  // centred at the origin
        return p;
    }
    std::vector<RectTransform*> Children(RectTransform* parent, int n) {
        std::vector<RectTransform*> out;
        // Creation order is the sibling order, so items[i] starts out as the i-th child.
        for (int i = 0; i < n; ++i) out.push_back(RectTransform::Create("Item" + std::to_string(i), parent));
        return out;
    }
    // Each test runs on a fresh fixture and so on its own world, which makes the rebuilder install
    // its hook again and drop old entries.
    World world;
};

TEST_F(LayoutTest, GridPlacesCellsAndRebuildNowGivesSizesAtOnce) {
    RectTransform* panel = Panel({300, 200});  // top-left corner at (-150, 100)
    GridLayout* grid = panel->sceneObject().AddComponent<GridLayout>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetPadding({5, 5, 5, 5});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> items = Children(panel, 5);

    LayoutRebuilder::RebuildNow(*panel);

    // The first cell starts at (-150 + 5, 100 - 5). Columns are 100 + 10 = 110 apart and rows 50 +
    // 10 = 60, so the fifth item begins a third row at 95 - 120 = -25.
    const Vector2 expected[] = {{-145, 95}, {-35, 95}, {-145, 35}, {-35, 35}, {-145, -25}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TopLeft(*items[i]), expected[i]) << "cell " << i;
        EXPECT_EQ(items[i]->size(), Vector2(100, 50)) << "cell " << i;
    }
    // Width is 5 + 2 * 100 + 10 + 5 = 220; height for three rows is 5 + 3 * 50 + 2 * 10 + 5 = 180.
    EXPECT_FLOAT_EQ(grid->layoutPreferredWidth(), 220.0f);
    EXPECT_FLOAT_EQ(grid->layoutMinHeight(), 180.0f);

    // The same grid from the lower-right corner, filled by columns.
    grid->SetStartCorner(GridCorner::LowerRight);
    // Filling now begins in the last column, 2 * 110 = 220 to the right, and in the lower row, 60
    // down.
    grid->SetStartAxis(GridAxis::Vertical);
    grid->SetConstraint(GridConstraint::FixedRowCount);
    LayoutRebuilder::RebuildNow(*panel);
    // 2 rows -> 3 columns; the block (320 x 110) is aligned top-left.
    EXPECT_EQ(TopLeft(*items[0]), Vector2(-145 + 220, 95 - 60));
    // The second item stays in the same column and goes one row up, back to the top edge.
    EXPECT_EQ(TopLeft(*items[1]), Vector2(-145 + 220, 95));
}

TEST_F(LayoutTest, DirtyLayoutsRebuildAtTheLayoutStep) {
    RectTransform* panel = Panel({300, 200});
    GridLayout* grid = panel->sceneObject().AddComponent<GridLayout>();
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> items = Children(panel, 3);
    // No explicit rebuild here: the step itself has to find the queued layout. The third item
    // opens the second row, at 100 - 50 = 50.
    world.Step(1);
    EXPECT_EQ(TopLeft(*items[2]), Vector2(-150, 50));

    // An inactive child is skipped: the next one moves up.
    items[1]->sceneObject().SetActive(false);
    EXPECT_EQ(TopLeft(*items[2]), Vector2(-150, 50));  // not before the step
    world.Step(1);
    // Item 2 takes the second slot, one cell width from the left: -150 + 100 = -50.
    EXPECT_EQ(TopLeft(*items[2]), Vector2(-50, 100));

    // A moved child and a changed setting are noticed too.
    items[2]->transform().SetAsFirstSibling();
    world.Step(1);
    // Item 1 is still inactive, so with item 2 in front item 0 comes second.
    EXPECT_EQ(TopLeft(*items[0]), Vector2(-50, 100));
    grid->SetCellSize({50, 50});
    world.Step(1);
    // The second slot moves with the cell width: -150 + 50 = -100.
    EXPECT_EQ(TopLeft(*items[0]), Vector2(-100, 100));

    // A child moved by code stays until something dirties the layout.
    items[0]->SetAnchoredPosition({0, 0});
    const Vector2 moved = TopLeft(*items[0]);
    // The signature covers ids and order but not positions, so two more steps leave the moved
    // child alone.
    world.Step(2);
    EXPECT_EQ(TopLeft(*items[0]), moved);
}

TEST_F(LayoutTest, SizeFitterFollowsTheTextPerAxis) {
    RectTransform* box = Panel({10, 10});
    Text* text = box->sceneObject().AddComponent<Text>();
    text->SetFontSize(10);
    text->SetText("aaaa bbbb");
    SizeFitter* fitter = box->sceneObject().AddComponent<SizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    LayoutRebuilder::RebuildNow(*box);
    // Nine characters in 45 units make 5 per character at this font size, and one line is 12 high.
    EXPECT_EQ(box->size(), Vector2(45, 12));

    // Width fixed by hand: the height follows the wrapped lines.
    fitter->SetHorizontalFit(FitMode::Unconstrained);
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 25.0f);
    // Calls the driver directly, without the tree passes. At width 25 a four-letter word (20) fits
    // but both words (45) do not, which gives two lines of 12.
    fitter->ApplyLayoutHorizontal();
    fitter->ApplyLayoutVertical();
    EXPECT_EQ(box->size(), Vector2(25, 24));

    // A text change applies at the next layout step.
    text->SetText("aaaa bbbb cccc");
    // The height is still the old one until the step; the third word then adds a third line, 3 *
    // 12 = 36.
    EXPECT_FLOAT_EQ(box->size().y, 24.0f);
    world.Step(1);
    EXPECT_FLOAT_EQ(box->size().y, 36.0f);

    fitter->SetVerticalFit(FitMode::MinSize);  // a text has no minimum
    world.Step(1);
    // No item has a say on the minimum, so the fallback of 0 becomes the height.
    EXPECT_FLOAT_EQ(box->size().y, 0.0f);
}

TEST_F(LayoutTest, LinearLayoutSizesAndPlacesChildren) {
    RectTransform* column = Panel({200, 300});  // top-left (-100, 150)
    LinearLayout* v = column->sceneObject().AddComponent<LinearLayout>();
    v->SetOrientation(LayoutOrientation::Vertical);
    v->SetSpacing(10);
    // The order is left, right, top, bottom, so the bottom padding is 0.
    v->SetPadding({10, 10, 5, 0});
    v->SetForceExpandHeight(false);
    std::vector<RectTransform*> rows = Children(column, 3);
    rows[0]->sceneObject().AddComponent<LayoutHint>()->SetPreferredHeight(30);
    // The ignored row takes up neither height nor spacing; the third row follows the first
    // directly.
    rows[1]->sceneObject().AddComponent<LayoutHint>()->SetIgnoreLayout(true);
    rows[2]->sceneObject().AddComponent<LayoutHint>()->SetPreferredHeight(50);
    LayoutRebuilder::RebuildNow(*column);
    // The corner is (-100 + 10, 150 - 5) and the width 200 - 10 - 10 = 180. The next row starts at
    // 145 - 30 - 10 = 105.
    EXPECT_EQ(TopLeft(*rows[0]), Vector2(-90, 145));
    EXPECT_EQ(rows[0]->size(), Vector2(180, 30));
    EXPECT_EQ(TopLeft(*rows[2]), Vector2(-90, 105));
    EXPECT_EQ(rows[2]->size(), Vector2(180, 50));
    EXPECT_FLOAT_EQ(v->layoutPreferredHeight(), 5 + 30 + 10 + 50);

    // Horizontal: the surplus goes to flexible children in proportion.
    RectTransform* row = Panel({300, 40});
    LinearLayout* h = row->sceneObject().AddComponent<LinearLayout>();
    h->SetOrientation(LayoutOrientation::Horizontal);
    h->SetForceExpandWidth(false);
    std::vector<RectTransform*> cells = Children(row, 2);
    LayoutHint* h0 = cells[0]->sceneObject().AddComponent<LayoutHint>();
    h0->SetPreferredWidth(50);
    h0->SetFlexibleWidth(1);
    LayoutHint* h1 = cells[1]->sceneObject().AddComponent<LayoutHint>();
    h1->SetPreferredWidth(50);
    h1->SetFlexibleWidth(3);
    LayoutRebuilder::RebuildNow(*row);
    // The preferred widths use 100 of 300. The remaining 200 is split 1 to 3, so the cells get 50
    // + 50 and 50 + 150.
    EXPECT_FLOAT_EQ(cells[0]->size().x, 100.0f);
    EXPECT_FLOAT_EQ(cells[1]->size().x, 200.0f);
    // The row's left edge is at -150 and the first cell is 100 wide.
    EXPECT_FLOAT_EQ(TopLeft(*cells[1]).x, -50.0f);
    EXPECT_FLOAT_EQ(cells[1]->size().y, 40.0f);  // forced to fill across
}

TEST_F(LayoutTest, NestedFitterAroundAGroupFollowsItsChildren) {
    // A content box that grows with its rows (a scroll list's content).
    RectTransform* content = Panel({100, 10});
    LinearLayout* v = content->sceneObject().AddComponent<LinearLayout>();
    v->SetForceExpandHeight(false);
    // The fitter reads the total that the group on the same object has computed, so the panel's
    // initial height of 10 is replaced.
    content->sceneObject().AddComponent<SizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> rows = Children(content, 2);
    for (auto* r : rows) r->sceneObject().AddComponent<LayoutHint>()->SetPreferredHeight(60);
    world.Step(1);
    // Two rows of 60 without spacing.
    EXPECT_FLOAT_EQ(content->size().y, 120.0f);
    RectTransform* third = RectTransform::Create("Item2", content);
    third->sceneObject().AddComponent<LayoutHint>()->SetPreferredHeight(60);
    // The new row changes the group's signature, so the step rebuilds and the height grows to 3 *
    // 60 = 180.
    world.Step(1);
    EXPECT_FLOAT_EQ(content->size().y, 180.0f);
}

}  // namespace
}  // namespace engine
