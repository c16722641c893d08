#pragma once
// LayoutGroup: the shared part of GridLayout and LinearLayout. It lays out
// the active children of its object that have a RectTransform and no
// LayoutHint with ignoreLayout (in sibling order), inside its rectangle
// less the padding, and reports the totals to the layouts above it.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_item.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public LayoutItem, public LayoutDriver {
  public:
    LayoutGroup();
    ~LayoutGroup() override;

    const LayoutPadding& padding() const { return padding_; }
    void SetPadding(const LayoutPadding& p);
    LayoutAlign childAlignment() const { return childAlignment_; }
    void SetChildAlignment(LayoutAlign a);

    // Children taking part, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

    // LayoutItem: totals computed by ComputeLayout*.
    float layoutMinWidth() const override { return total_[0].min; }
    float layoutPreferredWidth() const override { return total_[0].preferred; }
    float layoutFlexibleWidth() const override { return total_[0].flexible; }
    float layoutMinHeight() const override { return total_[1].min; }
    float layoutPreferredHeight() const override { return total_[1].preferred; }
    float layoutFlexibleHeight() const override { return total_[1].flexible; }

    // A value changed: the layout is rebuilt at the next step 7b.
    void SetDirty();
    // Signature of the children taking part (ids, order, activity); used to
    // notice children added, removed, moved or (de)activated.
    std::uint64_t ChildrenSignature() const;
    std::uint64_t lastSignature = 0;

  protected:
    struct Totals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    void OnEnabled() override;
    void OnDisabled() override;
    RectTransform* rect() const;
    // Offset of content of `required` size along an axis inside the free
    // space, by childAlignment.
    float StartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child along an axis at `pos` from the rectangle's top/left
    // edge with `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetTotals(int axis, float min, float preferred, float flexible);

    LayoutPadding padding_;
    LayoutAlign childAlignment_ = LayoutAlign::UpperLeft;
    Totals total_[2];
};

}  // namespace engine
