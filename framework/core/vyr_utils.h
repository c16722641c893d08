#pragma once
// Screen-fit decisions from the project's design size (Visitor::Settings()).

#include "engine/math/rect.h"

namespace VyrGame {

class VyrUtils {
  public:
    // Longer side over shorter side above which a screen counts as a full
    // (tall) display.
    static constexpr float fullDisplayAspectRatio = 1.86f;

    // 0 when the screen is narrower than the design (match the width), else
    // 1 (match the height; an equal aspect gives 1). Computed on every call.
    static float GetCanvasMatchRatio();
    // GetCanvasMatchRatio() as an integer, taken at the first read and kept
    // from then on, even when the screen changes.
    static int CanvasMatchMode();
    static bool IsAdaptHeight();
    static bool IsFullDisplay();
    // The device model names one of the two notched models.
    static bool IsIPhoneX();

    static const engine::Rect& CameraRect() { return cameraRect_; }
    static void SetCameraRect(const engine::Rect& rect) { cameraRect_ = rect; }

    // Forgets the kept match mode (tests).
    static void Internal_Reset() { canvasMatchMode = -1; }

  private:
    static inline int canvasMatchMode = -1;
    static inline engine::Rect cameraRect_;
};

}  // namespace VyrGame
