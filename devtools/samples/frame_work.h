#pragma once
// The framework's own launcher, the scene component of the sample
// application's first scene (Samples/Scenes/SampleLauncher). When created it
// builds the long-lived services in the order every launcher keeps and
// registers each in Visitor: the application centre, the loader engine, the
// logic manager, the view manager on `viewLayer`, the dimming backdrop
// under `windowLayer` and the window manager given it, the screen
// adaption, the login flow, the sample level manager, the audio system, the
// back-key service and the camera-fade cover under `topLayer`. Before its
// first frame it starts the login with save slots.
//
// A login that succeeds logs "登录成功", starts localization with the
// user's language and shows the sample menu; one that fails logs
// "登录失败：" with the reason and leaves the screen as it is.
//
// RegistrationOrder() names the services in the order they were stored,
// so a test can hold the launcher to that order.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/reflect/field_table.h"
#include "engine/res/scene_file.h"
#include "engine/ui/canvas.h"
#include "framework/core/base_frame_work.h"

namespace VyrGame {

class FrameWork : public BaseFrameWork {
  public:
    engine::Ref<engine::Canvas> rootCanvas;
    engine::Ref<engine::Camera> rootCamera;
    engine::Ref<engine::Transform> viewLayer;
    engine::Ref<engine::Transform> windowLayer;
    engine::Ref<engine::Transform> topLayer;
    engine::AssetRef<engine::Template> darkModalTemplate;
    engine::AssetRef<engine::Template> cameraFacadeTemplate;

    void LoginSuccess();
    void LoginFail(const std::string& reason);

    const std::vector<std::string>& RegistrationOrder() const { return order_; }

  protected:
    void OnInitialized() override;
    void OnLaunch() override;

  private:
    void Registered(const char* service) { order_.emplace_back(service); }

    std::vector<std::string> order_;
};

}  // namespace VyrGame
