#pragma once
// Scales the root canvas to the design size: a logic object bound to the
// root canvas's scene object. Binding (and UpdateScale) gives the object's
// canvas scaler the design size as its reference resolution and
// VyrUtils::GetCanvasMatchRatio() as its width-or-height match (0: match
// width, 1: match height), and applies it at once so the canvas rectangle
// is right before the next frame.

#include "engine/ui/canvas.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class CanvasAdaption : public VyrComponent {
  public:
    // The canvas of the bound object (null without one).
    engine::Canvas* Canvas() const;

    // A root canvas without a canvas scaler is logged and left alone.
    void UpdateScale();

  protected:
    void OnInitialize() override;
};

}  // namespace VyrGame
