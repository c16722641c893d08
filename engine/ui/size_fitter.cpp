/*
 * Sizes an object's rectangle to its minimum or preferred layout size, separately for each axis.
 * Changing a mode or enabling the component only marks the rectangle for rebuild; the size is
 * written when ApplyLayoutHorizontal or ApplyLayoutVertical is called. Index 0 of fit_ is
 * horizontal and index 1 vertical.
 */
#include "engine/ui/size_fitter.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SizeFitter::SizeFitter() = default;
SizeFitter::~SizeFitter() = default;

void SizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void SizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void SizeFitter::ApplyLayoutHorizontal() { Apply(0); }
void SizeFitter::ApplyLayoutVertical() { Apply(1); }

void SizeFitter::Apply(int axis) {
    if (fit_[axis] == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(sceneObject());
    if (rt == nullptr) return;
    // The axis is computed first, so that the size read next reflects the current layout inputs.
    LayoutRebuilder::ComputeAxis(*rt, axis);
    const float size = fit_[axis] == FitMode::MinSize ? LayoutRebuilder::MinSize(*rt, axis)
                                                      : LayoutRebuilder::PreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void SizeFitter::SetDirty() {
    // Requests are dropped during a rebuild, before the component has awoken and while the object
    // is inactive. A mode set too early is not lost, since OnEnabled asks again.
    if (LayoutRebuilder::rebuilding() || !isAwoken() || !sceneObject().activeInHierarchy()) return;
    if (RectTransform* rt = RectTransform::Of(sceneObject())) LayoutRebuilder::MarkForRebuild(*rt);
}

void SizeFitter::OnEnabled() {
    if (RectTransform::Of(sceneObject()) == nullptr) sceneObject().AddComponent<RectTransform>();
    SetDirty();
}

// The last fitted size is not restored; the rectangle is only marked again.
void SizeFitter::OnDisabled() { SetDirty(); }

}  // namespace engine

ENGINE_REFLECT(engine::FitMode, "engine.FitMode") {
    t.Value("Unconstrained", engine::FitMode::Unconstrained);
    t.Value("MinSize", engine::FitMode::MinSize);
    t.Value("PreferredSize", engine::FitMode::PreferredSize);
}

ENGINE_REFLECT(engine::SizeFitter, "engine.SizeFitter") {
    t.Property("horizontalFit", &engine::SizeFitter::horizontalFit, &engine::SizeFitter::SetHorizontalFit);
    t.Property("verticalFit", &engine::SizeFitter::verticalFit, &engine::SizeFitter::SetVerticalFit);
}
