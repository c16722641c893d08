#pragma once
// The sample application's level manager (Visitor::Level). A load covers
// the screen, shows the loading view and loads the scene alone; when it is
// in, the cover lifts on the sample game view. A failed load logs
// "关卡加载错误：" with the reason and keeps the loading view. A second
// load stops the first loader and drops its listeners. Back to the menu
// loads "Empty" and shows the sample menu.

#include <memory>
#include <string>

#include "framework/behaviour/scene_loader.h"
#include "framework/core/base_level_manager.h"

namespace VyrGame {

class ExampleLevelManager : public BaseLevelManager, public std::enable_shared_from_this<ExampleLevelManager> {
  public:
    ExampleLevelManager() = default;

    // The load in progress (or the last one), or none.
    const std::shared_ptr<SceneLoader>& Loader() const { return _loader; }

  protected:
    void OnLoadHandle(const std::string& sceneName, const engine::Any& levelParam) override;
    void OnBackToMenu() override;

  private:
    void BeginLoad(const std::string& sceneName);
    void OnComplete();
    void OnFail(const std::string& reason);

    std::shared_ptr<SceneLoader> _loader;
};

}  // namespace VyrGame
