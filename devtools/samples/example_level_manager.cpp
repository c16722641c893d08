/*
 * Runs a scene change behind a camera fade. The load request hands BeginLoad to the fade-in, or
 * calls it directly when there is no fade; BeginLoad shows the loading view, retires the previous
 * loader and subscribes to the new one, whose events end in OnComplete or OnFail. Callbacks hold
 * the manager weakly, so it must be owned by a shared_ptr.
 */
#include "devtools/samples/example_level_manager.h"

#include "devtools/samples/example_views.h"
#include "engine/log/log.h"
#include "framework/behaviour/base_loader_engine.h"
#include "framework/core/event_name.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/view_manager.h"

namespace VyrGame {

namespace {

void ChangeTo(const std::shared_ptr<VyrScreen>& view) {
    if (Visitor::View && view) Visitor::View->ChangeView(view);
}

void FadeOut(float time) {
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(time);
}

}  // namespace

void ExampleLevelManager::OnLoadHandle(const std::string& sceneName, const engine::Any& levelParam) {
    (void)levelParam;
    std::weak_ptr<ExampleLevelManager> weak = weak_from_this();
    auto begin = [weak, sceneName] {
        if (auto self = weak.lock()) self->BeginLoad(sceneName);
    };
    if (!Visitor::CameraFade) {
        begin();
        return;
    }
    Visitor::CameraFade->FadeIn(0.1f, begin);
}

void ExampleLevelManager::BeginLoad(const std::string& sceneName) {
    // Logic is tested here because the argument is evaluated before ChangeTo can check anything,
    // and the view is created through Logic.
    if (Visitor::Logic) ChangeTo(ExampleLoadingView::Instance());
    if (_loader) {
        // Moved out before being stopped, so the member is already empty during Stop and no old
        // loader remains if a return below is taken.
        std::shared_ptr<SceneLoader> old = std::move(_loader);
        _loader.reset();
        old->Stop();
        old->RemoveAllEvent();
    }
    if (!Visitor::Loader) {
        OnFail("no loader engine");
        return;
    }
    _loader = Visitor::Loader->LoadScene(sceneName, engine::LoadSceneMode::Single);
    if (!_loader) {
        OnFail("no loader for " + sceneName);
        return;
    }
    std::weak_ptr<ExampleLevelManager> weak = weak_from_this();
    _loader->AddListener(EventName::COMPLETE, EventHandle<>(engine::DelegateToken::New(), [weak] {
                             if (auto self = weak.lock()) self->OnComplete();
                         }));
    _loader->AddListener(EventName::FAIL,
                         EventHandle<std::string>(engine::DelegateToken::New(), [weak](const std::string& reason) {
                             if (auto self = weak.lock()) self->OnFail(reason);
                         }));
}

void ExampleLevelManager::OnComplete() {
    FadeOut(0.5f);
    if (Visitor::Logic) ChangeTo(ExampleGameView::Instance());
}

void ExampleLevelManager::OnFail(const std::string& reason) { engine::Log::Error("关卡加载错误：" + reason); }

void ExampleLevelManager::OnBackToMenu() {
    FadeOut(0.5f);
    // The returned loader is not kept: the menu appears without waiting for the scene, and
    // Loader() still gives the last level load.
    if (Visitor::Loader) Visitor::Loader->LoadScene("Empty", engine::LoadSceneMode::Single);
    if (Visitor::Logic) ChangeTo(ExampleMenuView::Instance());
}

}  // namespace VyrGame
