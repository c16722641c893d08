#pragma once
// The launcher component of the first scene. When created it builds every
// long-lived service in order and registers it in Visitor: the application
// centre, loader engine, logic manager, view manager on the view layer, the
// dimming backdrop under the window layer (handed to the window manager),
// window manager, top and UI cameras, screen adaption, login flow, level
// manager, audio system, back-key manager, the camera-fade cover under the
// top layer and the game controller; then the preferred camera size from
// the scene camera, the layers, canvas rectangle, root canvas and root
// camera, and running in the background. Before its first frame it changes
// to the login flow.
//
// Number texts never depend on a locale here (engine/json/number_text.h),
// so there is no culture to switch.

#include "engine/core/ref.h"
#include "engine/reflect/field_table.h"
#include "engine/render/camera.h"
#include "engine/res/scene_file.h"
#include "engine/ui/canvas.h"
#include "framework/core/base_frame_work.h"

namespace Brinmor4 {

class GameLauncher : public VyrGame::BaseFrameWork {
  public:
    engine::Ref<engine::Canvas> rootCanvas;
    engine::Ref<engine::Camera> rootCamera;
    engine::Ref<engine::Camera> topCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Transform> viewLayer;
    engine::Ref<engine::Transform> windowLayer;
    engine::Ref<engine::Transform> topLayer;
    engine::AssetRef<engine::Template> darkModalTemplate;
    engine::AssetRef<engine::Template> cameraFacadeTemplate;

  protected:
    void OnInitialized() override;
    void OnLaunch() override;
};

}  // namespace Brinmor4
