#pragma once
// SizeFitter: sizes its own rectangle, per axis, to the min or preferred
// size its object reports (Unconstrained leaves the axis alone). The fits
// can be switched at run time; the new size applies at the next step 7b or
// at once through LayoutRebuilder::RebuildNow / ApplyLayout*.

#include "engine/core/component.h"
#include "engine/ui/layout_item.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class SizeFitter : public Component, public LayoutDriver {
  public:
    SizeFitter();
    ~SizeFitter() override;

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m);

    // Set the size along one axis now (the object's sizes are computed
    // first).
    void ApplyLayoutHorizontal() override;
    void ApplyLayoutVertical() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Apply(int axis);
    void SetDirty();
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
