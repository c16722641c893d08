/*
 * Lays out children in equal cells, working out column and row counts from a fixed constraint or
 * from the room available. The compute methods report the size the grid wants on each axis, and
 * the apply methods go through Place, which sizes the cells in the horizontal pass and positions
 * them in the vertical one. In the flexible case the row count depends on the grid's current
 * width, so the width must be settled before the vertical methods run. Setters store their value
 * and call SetDirty, so that a change leads to a new layout.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GridLayout::GridLayout() = default;
GridLayout::~GridLayout() = default;

void GridLayout::SetCellSize(Vector2 v) {
    cellSize_ = v;
    SetDirty();
}
void GridLayout::SetSpacing(Vector2 v) {
    spacing_ = v;
    SetDirty();
}
void GridLayout::SetStartCorner(GridCorner c) {
    startCorner_ = c;
    SetDirty();
}
void GridLayout::SetStartAxis(GridAxis a) {
    startAxis_ = a;
    SetDirty();
}
void GridLayout::SetConstraint(GridConstraint c) {
    constraint_ = c;
    SetDirty();
}
void GridLayout::SetConstraintCount(int n) {
    // Kept at 1 or more because the count is used as a divisor when children are spread over rows
    // and columns.
    constraintCount_ = std::max(1, n);
    SetDirty();
}

namespace {
// Integer division rounded up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
// How many cells of `cell` with `spacing` fit into `space` (at least 1).
int FitCount(float space, float cell, float spacing) {
    // Cells that take up no room would mean dividing by zero or a negative count, so INT_MAX
    // stands for no limit.
    if (cell + spacing <= 0.0f) return INT_MAX;
    // The last cell needs no spacing after it, so one spacing is added to the space. Cells of 100
    // with spacing 10 in 320 give 330 / 110 = 3. The small 0.001 keeps float rounding from losing
    // a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayout::ComputeLayoutHorizontal() {
    const int n = static_cast<int>(LayoutChildren().size());
    int minCols = 1;
    int prefCols = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minCols = prefCols = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minCols = prefCols = CeilDiv(n, constraintCount_);
    } else {
        minCols = 1;
        // A flexible grid can shrink to one column but prefers a roughly square block: 7 children
        // give sqrt(7) = 2.65, so 3 columns.
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = padding_.horizontal();
    // Each column counts a cell plus a spacing, and the one spacing too many is taken off: 3
    // columns of 100 with spacing 10 give 330 - 10 = 320, plus padding.
    SetTotals(0, pad + (cellSize_.x + spacing_.x) * static_cast<float>(minCols) - spacing_.x,
              pad + (cellSize_.x + spacing_.x) * static_cast<float>(prefCols) - spacing_.x, -1.0f);
}

void GridLayout::ComputeLayoutVertical() {
    const int n = static_cast<int>(LayoutChildren().size());
    int rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Uses the actual width, not the preferred one. At 320 wide, with cells of 100, spacing 10
        // and no padding, 3 fit in a row, so 7 children need 3 rows.
        const float width = rect() != nullptr ? rect()->size().x : 0.0f;
        const int perRow = FitCount(width - padding_.horizontal(), cellSize_.x, spacing_.x);
        rows = perRow == INT_MAX ? 1 : CeilDiv(n, perRow);
    }
    const float h = padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetTotals(1, h, h, -1.0f);
}

void GridLayout::ApplyLayoutHorizontal() { Place(0); }
void GridLayout::ApplyLayoutVertical() { Place(1); }

void GridLayout::Place(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (axis == 0) {
        // The horizontal pass sizes the cells; positions follow in the
        // vertical pass, once the grid's own height is known.
        for (RectTransform* c : children) {
            // Both anchors sit on the parent's upper left corner, so the size delta is the child's
            // size itself and does not stretch with the parent.
            c->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            c->SetSizeDelta(cellSize_);
        }
        return;
    }
    const int n = static_cast<int>(children.size());
    // An empty grid must stop here, because the clamps below need an upper bound n of at least 1.
    if (n == 0 || rect() == nullptr) return;
    const Vector2 size = rect()->size();
    int countX = 1;
    int countY = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        countX = constraintCount_;
        // The free direction grows only when the children overflow the fixed one: 7 children in 3
        // columns need 3 rows, while 2 children stay in one.
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        countX = FitCount(size.x - padding_.horizontal(), cellSize_.x, spacing_.x);
        countY = FitCount(size.y - padding_.vertical(), cellSize_.y, spacing_.y);
    }
    // Relies on the numeric values of GridCorner: odd values are the right corners, and 2 and 3
    // the lower ones. Reordering the enum would break this.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    // perMain is where a line wraps, while actualX and actualY are the cells the block is taken to
    // use. With room for 5 columns but only 3 children, actualX is 3, so alignment works on the
    // width of three cells and not five.
    int perMain = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis_ == GridAxis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    // The offsets are taken from the size of the used block, so childAlignment moves the block as
    // a whole.
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px = 0;
        int py = 0;
        if (startAxis_ == GridAxis::Horizontal) {
            // With 3 to a line, child 5 lands in column 2 of row 1 here; on the vertical axis it
            // lands in column 1, row 2.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Filling from the right or the bottom mirrors the index within the used block: with 3
        // columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Positions advance by cell plus spacing, so column 2 with cells of 100 and spacing 10
        // starts 220 after the block's edge.
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

}  // namespace engine

ENGINE_REFLECT(engine::GridCorner, "engine.GridCorner") {
    t.Value("UpperLeft", engine::GridCorner::UpperLeft);
    t.Value("UpperRight", engine::GridCorner::UpperRight);
    t.Value("LowerLeft", engine::GridCorner::LowerLeft);
    t.Value("LowerRight", engine::GridCorner::LowerRight);
}
ENGINE_REFLECT(engine::GridAxis, "engine.GridAxis") {
    t.Value("Horizontal", engine::GridAxis::Horizontal);
    t.Value("Vertical", engine::GridAxis::Vertical);
}
ENGINE_REFLECT(engine::GridConstraint, "engine.GridConstraint") {
    t.Value("Flexible", engine::GridConstraint::Flexible);
    t.Value("FixedColumnCount", engine::GridConstraint::FixedColumnCount);
    t.Value("FixedRowCount", engine::GridConstraint::FixedRowCount);
}

// Properties are written through the setters, so a reflected change also marks the layout dirty
// and constraintCount keeps its minimum of 1.
ENGINE_REFLECT(engine::GridLayout, "engine.GridLayout") {
    t.Base<engine::LayoutGroup>();
    t.Property("cellSize", &engine::GridLayout::cellSize, &engine::GridLayout::SetCellSize);
    t.Property("spacing", &engine::GridLayout::spacing, &engine::GridLayout::SetSpacing);
    t.Property("startCorner", &engine::GridLayout::startCorner, &engine::GridLayout::SetStartCorner);
    t.Property("startAxis", &engine::GridLayout::startAxis, &engine::GridLayout::SetStartAxis);
    t.Property("constraint", &engine::GridLayout::constraint, &engine::GridLayout::SetConstraint);
    t.Property("constraintCount", &engine::GridLayout::constraintCount, &engine::GridLayout::SetConstraintCount);
}
