#pragma once
// The screen adaption made once at start-up (Visitor::Adaption): the root
// camera's size and the root canvas's scale. Create binds a CameraAdaption
// to the root camera's object and a CanvasAdaption to the root canvas's
// object, so both adapt at once. Visitor::TopCamera must be stored before,
// since the camera adaption sizes it too. The caller stores the module.
// While the module lives it listens to engine::Screen's size changes (window
// resize, full screen) and adapts both halves again for the new size, with
// the same rules as at start-up.

#include <memory>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/media/camera_adaption.h"
#include "framework/media/canvas_adaption.h"

namespace VyrGame {

class AdaptionModule {
  public:
    AdaptionModule() = default;
    ~AdaptionModule();
    AdaptionModule(const AdaptionModule&) = delete;
    AdaptionModule& operator=(const AdaptionModule&) = delete;

    // A missing camera or canvas is logged and that half is left out.
    static std::shared_ptr<AdaptionModule> Create(engine::Camera* rootCamera, engine::Canvas* rootCanvas);

    std::shared_ptr<CameraAdaption> cameraAdaption;
    std::shared_ptr<CanvasAdaption> canvasAdaption;

    engine::Camera* RootCamera() const { return cameraAdaption ? cameraAdaption->Camera() : nullptr; }
    engine::Canvas* RootCanvas() const { return canvasAdaption ? canvasAdaption->Canvas() : nullptr; }

    // Fits the camera size and the canvas scale to the screen's current
    // size; a half whose camera or canvas is gone is skipped.
    void Readapt();

  private:
    int sizeListener_ = 0;
};

}  // namespace VyrGame
