/*
 * Builds the camera and canvas fitting, binds both to their scene objects and keeps them fitted
 * while the module lives. Create makes the first fit through binding and then registers a size
 * listener, which leads later size changes to Readapt. The destructor takes the listener away
 * again.
 */
#include "framework/media/adaption_module.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/platform/screen.h"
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
    // Weak, so a listener left behind never reaches a module that is gone.
    std::weak_ptr<AdaptionModule> weak = module;
    module->sizeListener_ = engine::Screen::AddSizeListener([weak](int, int) {
        if (auto alive = weak.lock()) alive->Readapt();
    });
    return module;
}

AdaptionModule::~AdaptionModule() { engine::Screen::RemoveSizeListener(sizeListener_); }

void AdaptionModule::Readapt() {
    // The logic object outlives the camera it is bound to, so having cameraAdaption is not enough:
    // Camera() gives null once the scene object is destroyed.
    if (cameraAdaption && cameraAdaption->Camera() != nullptr) cameraAdaption->Adapt();
    if (canvasAdaption && canvasAdaption->Canvas() != nullptr) canvasAdaption->UpdateScale();
}

}  // namespace VyrGame
