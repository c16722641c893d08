/*
 * Starts the sample application in two stages. OnInitialized fills the Visitor slots one after
 * another, noting each name in order_, and binds the backdrop and the fade cover to their
 * templates. OnLaunch then runs the login flow stored there, whose two callbacks lead to
 * LoginSuccess or LoginFail. Later steps use services stored by earlier ones, so the order of the
 * assignments matters.
 */
#include "devtools/samples/frame_work.h"

#include <memory>

#include "devtools/samples/example_level_manager.h"
#include "devtools/samples/example_views.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "framework/audio/audio_system.h"
#include "framework/behaviour/loader_engine.h"
#include "framework/core/example_back_manager.h"
#include "framework/core/game_center.h"
#include "framework/core/level_object.h"
#include "framework/core/visitor.h"
#include "framework/media/adaption_module.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/dark_modal.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/login/login_flow.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

namespace {

// Null comes back for an unset reference, logged under its field name, and callers then skip the
// binding but still register the service.
std::shared_ptr<engine::Template> LoadTemplate(const engine::AssetRef<engine::Template>& ref, const char* field) {
    if (ref.empty()) {
        engine::Log::Error(std::string("FrameWork: ") + field + " is not set");
        return nullptr;
    }
    return engine::Resources::Load<engine::Template>(ref.path);
}

}  // namespace

void FrameWork::OnInitialized() {
    BaseFrameWork::OnInitialized();
    order_.clear();
    Visitor::GameCenter = GameCenter::Create();
    Registered("GameCenter");
    Visitor::Loader = std::make_shared<LoaderEngine>();
    Registered("Loader");
    Visitor::Logic = std::make_shared<LogicManager>();
    Registered("Logic");
    Visitor::View = std::make_shared<ViewManager>(viewLayer.get());
    Registered("View");

    auto darkModal = std::make_shared<DarkModal>();
    if (auto templ = LoadTemplate(darkModalTemplate, "darkModalTemplate")) {
        // The backdrop is bound to its asset before the window manager receives it; without a
        // template the manager still gets the unbound object.
        LogicManager::CreateAsset(darkModal, templ, windowLayer.get());
    }
    Visitor::Window = std::make_shared<WindowManager>(windowLayer.get(), darkModal);
    Registered("Window");

    Visitor::Adaption = AdaptionModule::Create(rootCamera.get(), rootCanvas.get());
    Registered("Adaption");
    Visitor::LoginFlow = LoginFlow::SmartLoginFlow();
    Registered("LoginFlow");
    Visitor::Level = std::make_shared<ExampleLevelManager>();
    Registered("Level");
    Visitor::Audio = std::make_shared<AudioSystem>();
    Registered("Audio");
    Visitor::Back = std::make_shared<ExampleBackManager>();
    Registered("Back");

    // The fade object comes out of the logic manager, so Visitor::Logic must already be set here.
    Visitor::CameraFade = Visitor::Logic->Instance<CameraFade>();
    if (auto templ = LoadTemplate(cameraFacadeTemplate, "cameraFacadeTemplate")) {
        LogicManager::CreateAsset(Visitor::CameraFade, templ, topLayer.get());
    }
    Registered("CameraFade");
}

void FrameWork::OnLaunch() {
    BaseFrameWork::OnLaunch();
    auto login = Visitor::LoginFlow;
    if (!login) {
        LoginFail("no login flow");
        return;
    }
    login->Init(true);
    // The login may answer after this component is gone. The callbacks therefore hold a Ref and
    // test it before calling back, where a captured this could dangle.
    engine::Ref<FrameWork> self(this);
    login->StartLogin(BaseLoginFlow::SuccessHandle([self] {
                          if (self) self->LoginSuccess();
                      }),
                      BaseLoginFlow::FailHandle([self](const std::string& reason) {
                          if (self) self->LoginFail(reason);
                      }));
}

void FrameWork::LoginSuccess() {
    engine::Log::Info("登录成功");
    if (auto* localization = Visitor::Localization()) {
        auto user = Visitor::UserData();
        // Without user data, -1 is cast and passed on as the user's language, so Init still runs.
        const auto primary = static_cast<LanguageId>(user ? user->LanguageId() : -1);
        localization->Init(primary, LanguageId::None, LanguageId::English);
    }
    // The menu instance is made through the logic manager, hence the test of both services;
    // ReloadLevel below runs even when no view could be shown.
    if (Visitor::View && Visitor::Logic) Visitor::View->ChangeView(ExampleMenuView::Instance());
    LevelObject::ReloadLevel();
}

void FrameWork::LoginFail(const std::string& reason) { engine::Log::Error("登录失败：" + reason); }

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::FrameWork, "VyrGame.FrameWork") {
    using F = VyrGame::FrameWork;
    t.Base<VyrGame::BaseFrameWork>();
    t.Field("rootCanvas", &F::rootCanvas);
    t.Field("rootCamera", &F::rootCamera);
    t.Field("viewLayer", &F::viewLayer);
    t.Field("windowLayer", &F::windowLayer);
    t.Field("topLayer", &F::topLayer);
    t.Field("darkModalTemplate", &F::darkModalTemplate);
    t.Field("cameraFacadeTemplate", &F::cameraFacadeTemplate);
}
