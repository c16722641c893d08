#pragma once
// LayoutItem: what a component tells the layouts about its object's size
// (min, preferred and flexible per axis; a negative value means "no say").
// Components implement it next to Component: Text, MeshText, Image,
// LayoutHint, and the layout groups (which report their children's totals).
// When several components of one object implement it, the one with the
// highest layoutPriority() that has a say wins, per value; without any,
// min and preferred are 0 and flexible is 0.
//
// LayoutDriver: a component that sets rectangles (the layout groups set
// their children, SizeFitter its own object). LayoutRebuilder runs the
// horizontal pass (sizes computed from the leaves up, widths set from the
// top down), then the vertical pass the same way.

namespace engine {

class RectTransform;

// Where children sit in a layout's free space.
enum class LayoutAlign {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutItem {
  public:
    virtual ~LayoutItem() = default;
    // Called bottom-up before the values of an axis are read.
    virtual void ComputeLayoutHorizontal() {}
    virtual void ComputeLayoutVertical() {}
    virtual float layoutMinWidth() const { return -1.0f; }
    virtual float layoutPreferredWidth() const { return -1.0f; }
    virtual float layoutFlexibleWidth() const { return -1.0f; }
    virtual float layoutMinHeight() const { return -1.0f; }
    virtual float layoutPreferredHeight() const { return -1.0f; }
    virtual float layoutFlexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

class LayoutDriver {
  public:
    virtual ~LayoutDriver() = default;
    // Called top-down: set the sizes this driver controls along the axis.
    virtual void ApplyLayoutHorizontal() = 0;
    virtual void ApplyLayoutVertical() = 0;
};

}  // namespace engine
