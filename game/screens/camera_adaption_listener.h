#pragma once
// When created, gives `_camera` the orthographic size the launcher took from
// the first scene's camera (GameUtility::CameraPreferredOrthoSize), so every
// level's camera frames the scene as the design does. When no size was taken
// (no launcher ran) the camera keeps the size it has.
//
// The camera also draws only into the largest centred part of the screen
// that has the design's aspect (VyrSetting's design width and height), so a
// window wider or taller than the design shows bars beside or above the
// scene instead of scenery beyond its edges; the part follows every change
// of the screen's size.

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

class CameraAdaptionListener : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::Camera> _camera;

    // The normalised viewport of the design's aspect centred on a screen.
    static engine::Rect DesignViewport(int screenWidth, int screenHeight, float designAspect);

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void FitViewport(int screenWidth, int screenHeight);

    int _sizeListener = -1;
};

}  // namespace Brinmor4
