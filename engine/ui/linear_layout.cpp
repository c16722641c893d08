/*
 * Lines children up along one axis and fits each one separately across the other. For either axis,
 * Compute gathers the children's minimum, preferred and flexible sizes into totals for SetTotals,
 * and Place then shares out the rectangle's real size and positions the children. Along the layout
 * axis Place reads total_, so Compute has to run first for that axis. Both take a child's numbers
 * from ChildSizes, which keeps measuring and placing in agreement. The setters store a value and
 * mark the layout dirty, even when the value is the same.
 */
#include "engine/ui/linear_layout.h"

#include <algorithm>

#include "engine/math/math_util.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LinearLayout::LinearLayout() = default;
LinearLayout::~LinearLayout() = default;

// Swaps which axis is summed and which takes the largest child, so the totals of both axes go
// stale.
void LinearLayout::SetOrientation(LayoutOrientation o) {
    orientation_ = o;
    SetDirty();
}
void LinearLayout::SetSpacing(float s) {
    spacing_ = s;
    SetDirty();
}
void LinearLayout::SetControlChildWidth(bool v) {
    control_[0] = v;
    SetDirty();
}
void LinearLayout::SetControlChildHeight(bool v) {
    control_[1] = v;
    SetDirty();
}
void LinearLayout::SetForceExpandWidth(bool v) {
    expand_[0] = v;
    SetDirty();
}
void LinearLayout::SetForceExpandHeight(bool v) {
    expand_[1] = v;
    SetDirty();
}

namespace {
struct Sizes {
    float min;
    float preferred;
    float flexible;
};
// With control off, the child's current size serves as both minimum and preferred size. Expand can
// still give it a flexible share, which widens its cell but not the child itself.
Sizes ChildSizes(const RectTransform& child, int axis, bool control, bool expand) {
    Sizes s{};
    if (!control) {
        s.min = s.preferred = child.size()[axis];
        s.flexible = 0.0f;
    } else {
        s.min = LayoutRebuilder::MinSize(child, axis);
        s.preferred = LayoutRebuilder::PreferredSize(child, axis);
        s.flexible = LayoutRebuilder::FlexibleSize(child, axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}
}  // namespace

void LinearLayout::ComputeLayoutHorizontal() { Compute(0); }
void LinearLayout::ComputeLayoutVertical() { Compute(1); }
void LinearLayout::ApplyLayoutHorizontal() { Place(0); }
void LinearLayout::ApplyLayoutVertical() { Place(1); }

void LinearLayout::Compute(int axis) {
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const bool across = axis != layoutAxis();
    float totalMin = pad;
    float totalPref = pad;
    float totalFlex = 0.0f;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* c : children) {
        const Sizes s = ChildSizes(*c, axis, control_[axis], expand_[axis]);
        if (across) {
            // Across the axis the largest child decides: padding 10 with minimums 20 and 30 gives
            // 40.
            totalMin = std::max(totalMin, s.min + pad);
            totalPref = std::max(totalPref, s.preferred + pad);
            totalFlex = std::max(totalFlex, s.flexible);
        } else {
            totalMin += s.min + spacing_;
            totalPref += s.preferred + spacing_;
            totalFlex += s.flexible;
        }
    }
    // The loop adds a gap after each child, so the last one is taken off: padding 10, spacing 5
    // and minimums 20 and 30 give 70, then 65. Without children no gap was added, and the total
    // stays the bare padding.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    // Preferred is raised to the minimum so that Place never interpolates over a negative range.
    SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void LinearLayout::Place(int axis) {
    RectTransform* own = rect();
    if (own == nullptr) return;
    const float size = own->size()[axis];
    const bool control = control_[axis];
    const float align = AlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = LayoutChildren();
    // Passes the child's current size back in, so a child that is not controlled moves but keeps
    // its size.
    auto placeWithoutSize = [&](RectTransform& c, float pos) {
        const float cs = c.size()[axis];
        SetChildAlongAxis(c, axis, pos, cs);
    };
    if (axis != layoutAxis()) {
        const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* c : children) {
            const Sizes s = ChildSizes(*c, axis, control, expand_[axis]);
            // The upper bound is never below s.min, as std::clamp requires. With size 100 and
            // padding 20, a flexible child gets 80, an inflexible one preferring 50 gets 50, and
            // one with minimum 90 gets 90 and overflows.
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(s.min, size) : std::max(s.min, s.preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                // Aligns the child within its cell: 0 puts it at the start, 1 at the end.
                const float offsetInCell = (required - c->size()[axis]) * align;
                placeWithoutSize(*c, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexMultiplier = 0.0f;
    const float totalMin = total_[axis].min;
    const float totalPref = total_[axis].preferred;
    const float totalFlex = total_[axis].flexible;
    const float surplus = size - totalPref;
    if (surplus > 0.0f) {
        // Nobody can take the surplus, so the row is aligned as one block. The padding is taken
        // out because StartOffset is given the content size alone, as in the branch above.
        if (totalFlex == 0.0f)
            pos = StartOffset(axis, totalPref - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (totalFlex > 0.0f)
            flexMultiplier = surplus / totalFlex;
    }
    float minMaxLerp = 0.0f;
    // Totals 40 and 80 in a size of 60 give 0.5, so each child lands halfway between its minimum
    // and preferred size. Equal totals would divide by zero; the factor then stays 0 and children
    // start from their minimum.
    if (totalMin != totalPref) minMaxLerp = math::Clamp01((size - totalMin) / (totalPref - totalMin));
    for (RectTransform* c : children) {
        const Sizes s = ChildSizes(*c, axis, control, expand_[axis]);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp;
        childSize += s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - c->size()[axis]) * align;
            placeWithoutSize(*c, pos + offsetInCell);
        }
        // Advances by the cell, not the child's own size, so an uncontrolled child cannot shift
        // its neighbours out of their cells.
        pos += childSize + spacing_;
    }
}

}  // namespace engine

ENGINE_REFLECT(engine::LayoutOrientation, "engine.LayoutOrientation") {
    t.Value("Horizontal", engine::LayoutOrientation::Horizontal);
    t.Value("Vertical", engine::LayoutOrientation::Vertical);
}

// Properties are bound to the setters, so a write through them also marks the layout dirty.
ENGINE_REFLECT(engine::LinearLayout, "engine.LinearLayout") {
    t.Base<engine::LayoutGroup>();
    t.Property("orientation", &engine::LinearLayout::orientation, &engine::LinearLayout::SetOrientation);
    t.Property("spacing", &engine::LinearLayout::spacing, &engine::LinearLayout::SetSpacing);
    t.Property("controlChildWidth", &engine::LinearLayout::controlChildWidth,
               &engine::LinearLayout::SetControlChildWidth);
    t.Property("controlChildHeight", &engine::LinearLayout::controlChildHeight,
               &engine::LinearLayout::SetControlChildHeight);
    t.Property("forceExpandWidth", &engine::LinearLayout::forceExpandWidth, &engine::LinearLayout::SetForceExpandWidth);
    t.Property("forceExpandHeight", &engine::LinearLayout::forceExpandHeight,
               &engine::LinearLayout::SetForceExpandHeight);
}
