#pragma once
// CanvasScaler: the scale factor of a root canvas.
//   ConstantPixelSize  factor = scaleFactor.
//   ScaleWithScreenSize (match width or height)
//       factor = 2 ^ lerp(log2(w / rw), log2(h / rh), match)
//     with the screen size (w, h), the reference resolution (rw, rh) and
//     match in 0..1 (0: match width, 1: match height). The canvas's root
//     rectangle is then screen / factor.
// The factor is recomputed at frame step 7b (before layouts rebuild), so a
// screen or setting change shows from the next frame; Apply() does it now.
// It also applies when the scaler is enabled.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
  public:
    CanvasScaler();
    ~CanvasScaler() override;

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    // 0 (width) .. 1 (height), clamped.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // ConstantPixelSize factor.
    float scaleFactor() const { return constantFactor_; }
    void SetScaleFactor(float f) { constantFactor_ = f; }

    // The factor for a screen of w x h pixels with the current settings
    // (a non-positive size or reference gives 1).
    float FactorFor(float w, float h) const;
    // Computes the factor for the current screen and applies it to the
    // canvas on the same object now.
    void Apply();

  protected:
    void OnEnabled() override;

  private:
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.0f;
    float constantFactor_ = 1.0f;
};

}  // namespace engine
