#include "framework/media/adaption_module.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "framework/ui/logic_manager.h"

namespace VyrGame {

std::shared_ptr<AdaptionModule> AdaptionModule::Create(engine::Camera* rootCamera, engine::Canvas* rootCanvas) {
    auto module = std::make_shared<AdaptionModule>();
    LogicManager logic;
    module->cameraAdaption = logic.Instance<CameraAdaption>();
    module->canvasAdaption = logic.Instance<CanvasAdaption>();
    if (rootCamera != nullptr) {
        LogicManager::BindAsset(module->cameraAdaption, &rootCamera->sceneObject());
    } else {
        engine::Log::Error("AdaptionModule: no root camera to adapt", "");
    }
    if (rootCanvas != nullptr) {
        LogicManager::BindAsset(module->canvasAdaption, &rootCanvas->sceneObject());
    } else {
        engine::Log::Error("AdaptionModule: no root canvas to adapt", "");
    }
    return module;
}

}  // namespace VyrGame
