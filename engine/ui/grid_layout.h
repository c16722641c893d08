#pragma once
// GridLayout: children in a grid of equal cells (cellSize, spacing), filled
// from startCorner along startAxis, with the grid block aligned by
// childAlignment inside the padded rectangle. The column count is fixed
// (FixedColumnCount), the row count is fixed (FixedRowCount), or as many as
// fit (Flexible). Children are sized to the cell.

#include "engine/math/vector2.h"
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayout : public LayoutGroup {
  public:
    GridLayout();
    ~GridLayout() override;

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v);
    GridCorner startCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner c);
    GridAxis startAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis a);
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint c);
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    void ComputeLayoutHorizontal() override;
    void ComputeLayoutVertical() override;
    void ApplyLayoutHorizontal() override;
    void ApplyLayoutVertical() override;

  private:
    void Place(int axis);
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
};

}  // namespace engine
