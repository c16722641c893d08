#pragma once
// The screen adaption made once at start-up (Visitor::Adaption): the root
// camera's size and the root canvas's scale. Create binds a CameraAdaption
// to the root camera's object and a CanvasAdaption to the root canvas's
// object, so both adapt at once. Visitor::TopCamera must be stored before,
// since the camera adaption sizes it too. The caller stores the module.

#include <memory>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/media/camera_adaption.h"
#include "framework/media/canvas_adaption.h"

namespace VyrGame {

class AdaptionModule {
  public:
    // A missing camera or canvas is logged and that half is left out.
    static std::shared_ptr<AdaptionModule> Create(engine::Camera* rootCamera, engine::Canvas* rootCanvas);

    std::shared_ptr<CameraAdaption> cameraAdaption;
    std::shared_ptr<CanvasAdaption> canvasAdaption;

    engine::Camera* RootCamera() const { return cameraAdaption ? cameraAdaption->Camera() : nullptr; }
    engine::Canvas* RootCanvas() const { return canvasAdaption ? canvasAdaption->Canvas() : nullptr; }
};

}  // namespace VyrGame
