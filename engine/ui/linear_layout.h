#pragma once
// LinearLayout: children in a row (Horizontal) or a column (Vertical) with
// spacing, aligned by childAlignment inside the padded rectangle.
//   controlChildWidth/Height    the layout sets the children's sizes from
//                               their min, preferred and flexible sizes
//   forceExpandWidth/Height     children count as flexible (1) at least
// Along the layout axis, the space above the preferred total goes to the
// flexible children in proportion; between min and preferred it is
// interpolated. Across the axis each child gets the free height (flexible
// or forced) or its preferred size up to it.

#include "engine/ui/layout_group.h"

namespace engine {

enum class LayoutOrientation { Horizontal = 0, Vertical = 1 };

class LinearLayout : public LayoutGroup {
  public:
    LinearLayout();
    ~LinearLayout() override;

    LayoutOrientation orientation() const { return orientation_; }
    void SetOrientation(LayoutOrientation o);
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool controlChildWidth() const { return control_[0]; }
    void SetControlChildWidth(bool v);
    bool controlChildHeight() const { return control_[1]; }
    void SetControlChildHeight(bool v);
    bool forceExpandWidth() const { return expand_[0]; }
    void SetForceExpandWidth(bool v);
    bool forceExpandHeight() const { return expand_[1]; }
    void SetForceExpandHeight(bool v);

    void ComputeLayoutHorizontal() override;
    void ComputeLayoutVertical() override;
    void ApplyLayoutHorizontal() override;
    void ApplyLayoutVertical() override;

  private:
    void Compute(int axis);
    void Place(int axis);
    int layoutAxis() const { return orientation_ == LayoutOrientation::Horizontal ? 0 : 1; }
    LayoutOrientation orientation_ = LayoutOrientation::Vertical;
    float spacing_ = 0.0f;
    bool control_[2] = {true, true};
    bool expand_[2] = {true, true};
};

}  // namespace engine
