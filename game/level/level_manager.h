#pragma once
// The game's scene changes (Visitor::Level). A load covers the screen with
// the camera fade over 0.2 s, then loads the scene in single mode through the
// loader engine, dispatches "LoadLevelRequest" on this dispatcher and, once
// the scene has loaded, runs the kept LoadSceneArgs action (which shows the
// stage's view or uncovers the screen). The cover stays until then.
//
// The last request wins: a new fade drops the earlier fade's completion, and
// a new request disposes the loader of an earlier load at once, so a load
// that is still completing never runs a newer request's action. A request without arguments keeps
// the arguments of an earlier one that has not completed; arguments of
// another type clear them. A failed load (an unknown or broken scene) is
// logged at error level, "关卡加载失败: <reason>", drops the arguments and
// leaves the screen covered.

#include <memory>
#include <optional>
#include <string>

#include "framework/core/base_level_manager.h"
#include "game/level/load_scene_args.h"

namespace VyrGame {
class SceneLoader;
}

namespace Brinmor4 {

class LevelManager : public VyrGame::BaseLevelManager, public std::enable_shared_from_this<LevelManager> {
  public:
    LevelManager() = default;
    ~LevelManager() override;

    // Fade time of the cover before each load.
    static constexpr float kCoverTime = 0.2f;

    const std::shared_ptr<VyrGame::SceneLoader>& Loader() const { return _sceneLoader; }
    bool HasArgs() const { return _args.has_value(); }

  protected:
    void OnLoadHandle(const std::string& sceneName, const engine::Any& levelParam) override;
    void OnBackToMenu() override;

  private:
    void BeginLoad(const std::string& sceneName);
    void DisposeLoader();
    void OnComplete();
    void OnFail(const std::string& reason);

    std::shared_ptr<VyrGame::SceneLoader> _sceneLoader;
    std::optional<LoadSceneArgs> _args;
};

}  // namespace Brinmor4
