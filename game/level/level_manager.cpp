#include "game/level/level_manager.h"

#include "engine/log/log.h"
#include "framework/behaviour/base_loader_engine.h"
#include "framework/behaviour/scene_loader.h"
#include "framework/core/event_name.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/event_const.h"

namespace Brinmor4 {

using VyrGame::Visitor;

LevelManager::~LevelManager() { DisposeLoader(); }

void LevelManager::OnLoadHandle(const std::string& sceneName, const engine::Any& levelParam) {
    if (!levelParam.IsNull()) {
        if (const auto* args = levelParam.TryGet<LoadSceneArgs>()) {
            _args = *args;
        } else {
            _args.reset();
        }
    }
    // A load still under way no longer reports: its completion would run
    // the arguments of this newer request over the older scene.
    DisposeLoader();
    if (!Visitor::CameraFade) {
        BeginLoad(sceneName);
        return;
    }
    // The fade keeps only the newest completion, so only the last request
    // made while the cover fades in goes on to load.
    // The cover may outlive the manager: the completion holds it weakly.
    std::weak_ptr<LevelManager> weak = weak_from_this();
    if (weak.expired()) {
        Visitor::CameraFade->FadeIn(kCoverTime, [this, sceneName] { BeginLoad(sceneName); });
        return;
    }
    Visitor::CameraFade->FadeIn(kCoverTime, [weak, sceneName] {
        if (auto self = weak.lock()) self->BeginLoad(sceneName);
    });
}

void LevelManager::OnBackToMenu() {
    if (Visitor::Loader) Visitor::Loader->LoadScene("Empty", engine::LoadSceneMode::Single);
}

void LevelManager::DisposeLoader() {
    if (!_sceneLoader) return;
    std::shared_ptr<VyrGame::SceneLoader> loader = std::move(_sceneLoader);
    _sceneLoader.reset();
    loader->Stop();
    loader->RemoveAllEvent();
}

void LevelManager::BeginLoad(const std::string& sceneName) {
    DisposeLoader();
    if (!Visitor::Loader) {
        OnFail("no loader engine");
        return;
    }
    _sceneLoader = Visitor::Loader->LoadScene(sceneName, engine::LoadSceneMode::Single);
    if (!_sceneLoader) {
        OnFail("the loader engine gave no loader for " + sceneName);
        return;
    }
    _sceneLoader->AddListener(VyrGame::EventName::COMPLETE, VyrGame::EventHandle<>([this] { OnComplete(); }));
    _sceneLoader->AddListener(VyrGame::EventName::FAIL,
                              VyrGame::EventHandle<std::string>([this](const std::string& why) { OnFail(why); }));
    DispatchEvent(EventConst::LoadLevelRequest);
}

void LevelManager::OnComplete() {
    std::optional<LoadSceneArgs> args = std::move(_args);
    _args.reset();
    if (args && args->onLoadComplete) args->onLoadComplete();
}

void LevelManager::OnFail(const std::string& reason) {
    engine::Log::Error("关卡加载失败: " + reason);
    _args.reset();
}

}  // namespace Brinmor4
