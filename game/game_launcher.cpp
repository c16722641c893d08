/*
 * Builds the game's services, publishes them through Visitor and then hands the program to the
 * login flow. OnInitialized creates them in order of need: the logic manager before the objects
 * made through it, the dark modal before the window manager that receives it. OnLaunch finishes
 * what needs the whole first scene and changes the flow last. The reflection block at the end
 * lists the scene references and templates by name.
 */
#include "game/game_launcher.h"

#include "game/dialogue/dialogue_manager.h"

#include <memory>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_system.h"
#include "framework/behaviour/loader_engine.h"
#include "framework/core/example_back_manager.h"
#include "framework/core/game_center.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/adaption_module.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/dark_modal.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"
#include "framework_data/login/login_flow.h"
#include "game/achievement/achievement_listener.h"
#include "game/china/china_edition.h"
#include "game/flow/game_flows.h"
#include "game/game_controller.h"
#include "game/level/level_manager.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// An unset reference is logged under its field name and gives null. The callers then skip only the
// asset, so start-up goes on without that piece.
std::shared_ptr<engine::Template> LoadTemplate(const engine::AssetRef<engine::Template>& ref, const char* field) {
    if (ref.empty()) {
        engine::Log::Error(std::string("GameLauncher: ") + field + " is not set");
        return nullptr;
    }
    return engine::Resources::Load<engine::Template>(ref.path);
}

}  // namespace

void GameLauncher::OnInitialized() {
    BaseFrameWork::OnInitialized();
    Visitor::GameCenter = VyrGame::GameCenter::Create();
    Visitor::Loader = std::make_shared<VyrGame::LoaderEngine>();
    Visitor::Logic = std::make_shared<VyrGame::LogicManager>();
    Visitor::View = std::make_shared<VyrGame::ViewManager>(viewLayer.get());

    auto darkModal = std::make_shared<VyrGame::DarkModal>();
    if (auto templ = LoadTemplate(darkModalTemplate, "darkModalTemplate")) {
        VyrGame::LogicManager::CreateAsset(darkModal, templ, windowLayer.get());
    }
    // The modal is passed on even if no template was found, so the manager always gets an object,
    // though perhaps one with no asset.
    Visitor::Window = std::make_shared<VyrGame::WindowManager>(windowLayer.get(), darkModal);

    Visitor::TopCamera = topCamera;
    Visitor::UICamera = uiCamera;
    Visitor::Adaption = VyrGame::AdaptionModule::Create(rootCamera.get(), rootCanvas.get());
    Visitor::LoginFlow = VyrGame::LoginFlow::SmartLoginFlow();
    Visitor::Level = std::make_shared<LevelManager>();
    Visitor::Audio = std::make_shared<VyrGame::AudioSystem>();
    Visitor::Back = std::make_shared<VyrGame::ExampleBackManager>();

    // Uses the logic manager created above, so that one must be set first. The fade is published
    // even when its template is missing.
    Visitor::CameraFade = Visitor::Logic->Instance<VyrGame::CameraFade>();
    if (auto templ = LoadTemplate(cameraFacadeTemplate, "cameraFacadeTemplate")) {
        VyrGame::LogicManager::CreateAsset(Visitor::CameraFade, templ, topLayer.get());
    }
    Visitor::GameController = std::make_shared<GameController>();
    if (auto dialogue = Visitor::Dialogue()) dialogue->Init();
    AchievementListeners::InstallProcessListeners();

    // Without a scene camera the size keeps its value, and OnLaunch tries once more if that is
    // still 0.
    if (engine::Camera* sceneCamera = Visitor::SceneCamera()) {
        GameUtility::CameraPreferredOrthoSize = sceneCamera->orthographicSize();
    }
    Visitor::PopUiLayer = viewLayer;
    Visitor::TopPopUiLayer = topLayer;
    // The canvas reference may be empty; CanvasRect is then left as it was.
    if (engine::Canvas* canvas = rootCanvas.get()) {
        Visitor::CanvasRect = canvas->sceneObject().GetComponent<engine::RectTransform>();
    }
    Visitor::rootCanvas = rootCanvas;
    Visitor::rootCamera = rootCamera;
    engine::Application::SetRunInBackground(true);
}

void GameLauncher::OnLaunch() {
    BaseFrameWork::OnLaunch();
    // A scene camera that woke after the launcher is taken now.
    if (GameUtility::CameraPreferredOrthoSize == 0.0f) {
        if (engine::Camera* sceneCamera = Visitor::SceneCamera()) {
            GameUtility::CameraPreferredOrthoSize = sceneCamera->orthographicSize();
        }
    }
    // Every object of the first scene exists now, an edition component too.
    PostLaunchStatistic(*this);
    // Comes last, because the login flow and those after it work through the services set up in
    // OnInitialized.
    Visitor::Flow()->Change<FlowLogin>();
}

}  // namespace Brinmor4

// The quoted names are written by hand and do not follow when a member is renamed. A new reference
// or template needs its own line here to be reflected.
ENGINE_REFLECT(Brinmor4::GameLauncher, "Brinmor4.GameLauncher") {
    t.Base<VyrGame::BaseFrameWork>();
    t.Field("rootCanvas", &Brinmor4::GameLauncher::rootCanvas);
    t.Field("rootCamera", &Brinmor4::GameLauncher::rootCamera);
    t.Field("topCamera", &Brinmor4::GameLauncher::topCamera);
    t.Field("uiCamera", &Brinmor4::GameLauncher::uiCamera);
    t.Field("viewLayer", &Brinmor4::GameLauncher::viewLayer);
    t.Field("windowLayer", &Brinmor4::GameLauncher::windowLayer);
    t.Field("topLayer", &Brinmor4::GameLauncher::topLayer);
    t.Field("darkModalTemplate", &Brinmor4::GameLauncher::darkModalTemplate);
    t.Field("cameraFacadeTemplate", &Brinmor4::GameLauncher::cameraFacadeTemplate);
}
