#pragma once
// LayoutRebuilder: rebuilds UI layouts and labels.
//
// At frame step 7b of every frame (a frame-loop hook installed with the
// first UI component), in this order:
//   1. root canvases follow the screen (scale factor and root rectangle);
//   2. layouts marked dirty rebuild, each from its layout root (the highest
//      ancestor chain of objects with layout drivers or groups);
//   3. labels whose text or settings changed lay out again.
// A layout is marked dirty when a layout component or setting changes, a
// rectangle's size changes, a label's text changes, or the children of a
// layout group change (added, removed, moved, (de)activated).
//
// A rebuild runs the horizontal pass (sizes computed from the leaves up,
// then widths set from the top down), then the vertical pass, so heights
// can follow wrapped widths. RebuildNow(rect) does this at once for the
// subtree of `rect`, so sizes can be read straight after.

#include <vector>

namespace engine {

class Canvas;
class Component;
class LayoutGroup;
class RectTransform;

class LayoutRebuilder {
  public:
    // Rebuilds the layouts of `rect` and its subtree now (and marks it
    // clean).
    static void RebuildNow(RectTransform& rect);
    // Marks the layout `rect` belongs to for the next step 7b.
    static void MarkForRebuild(RectTransform& rect);
    // Runs step 7b now (tests and tools).
    static void RunLayoutStep();

    // The sizes an object reports (layout_item.h), combined over its
    // components; values computed as of the last ComputeLayout* pass.
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);

    // Scale factor (from the canvas's CanvasScaler, when enabled) and root
    // rectangle of a root canvas, now.
    static void ApplyCanvasScreen(Canvas& canvas);

    // Computes the layout values of one axis for `rect`'s subtree, children
    // before parents (axis 0 horizontal, 1 vertical).
    static void ComputeAxis(RectTransform& rect, int axis);
    // A label's text or settings changed: it lays out again at step 7b.
    static void QueueLabel(Component& label);
    // A layout group to watch for changes of its children.
    static void WatchGroup(LayoutGroup& group);

    // Installs the step-7b hook on the current world (idempotent).
    static void EnsureInstalled();
    // True while a rebuild is setting sizes (size changes then do not mark
    // layouts dirty again).
    static bool rebuilding();
};

}  // namespace engine
