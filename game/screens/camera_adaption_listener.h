#pragma once
// When created, gives `_camera` the orthographic size the launcher took from
// the first scene's camera (GameUtility::CameraPreferredOrthoSize), so every
// level's camera frames the scene as the design does. When no size was taken
// (no launcher ran) the camera keeps the size it has.

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

class CameraAdaptionListener : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::Camera> _camera;

  protected:
    void OnAwake() override;
};

}  // namespace Brinmor4
