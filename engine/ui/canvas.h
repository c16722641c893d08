#pragma once
// Canvas: the root of a UI tree. Its object carries a RectTransform that the
// canvas sizes to the screen (divided by the scale factor its CanvasScaler
// gives, 1 without one).
//
// Render modes:
//   Overlay  drawn over everything, no camera. World space of an overlay
//            canvas is screen pixels: the root sits at the screen centre
//            with a uniform scale of `scaleFactor`, so one canvas unit is
//            scaleFactor pixels and a screen point maps straight onto the
//            canvas plane (z = 0).
//   Camera   placed `planeDistance` in front of `worldCamera`, facing it,
//            scaled to fill its view; hit through that camera. Without a
//            camera it behaves as Overlay.
//   World    an ordinary object in the world; hit through `worldCamera` (or
//            the main camera).
// Overlay canvases are drawn and hit by sortingOrder (higher on top). A
// Canvas under another Canvas is part of its root's tree (rootCanvas()).
// The root rectangle follows the screen at frame step 7b, so a screen change
// shows from the next frame; ApplyScreenNow() applies it at once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { Overlay = 0, Camera = 1, World = 2 };

class Canvas : public Component {
  public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    // Camera of a Camera or World canvas (may be empty).
    const Ref<Camera>& worldCamera() const { return worldCamera_; }
    void SetWorldCamera(const Ref<Camera>& camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Pixels per canvas unit (from the CanvasScaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    // The outermost Canvas at or above this one (itself for a root).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera that sees this canvas: worldCamera for Camera and World
    // modes (World falls back to the main camera when the camera header is
    // available), null for Overlay.
    Camera* eventCamera() const;

    // Root canvases only: sizes and places the root rectangle for the
    // current screen and scale factor now.
    void ApplyScreenNow();
    // Set by the CanvasScaler (applied at the next ApplyScreenNow).
    void SetScaleFactor(float factor);

    // Every root canvas of the current world whose object is active and
    // whose component is enabled, in creation order.
    static std::vector<Canvas*> ActiveRootCanvases();

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Vector2 appliedSize_{-1.0f, -1.0f};
    CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
