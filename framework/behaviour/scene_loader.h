#pragma once
// Loads a scene by name (single or additive) as a frame routine on the
// driver. It completes one frame or more after the engine's scene load is
// done, never inside Start. A load the engine refuses or cannot do (a scene
// that is not in the build list, a missing or broken scene file) posts
// "FAIL" with the engine's reason instead of "COMPLETE".
//
// Stopping the loader before it completes stops its routine: nothing is
// posted, while the scene load itself goes on.

#include <memory>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/sched/routine.h"
#include "framework/behaviour/base_loader.h"

namespace VyrGame {

class SceneLoader : public BaseLoader {
  public:
    SceneLoader(std::string sceneName, engine::LoadSceneMode loadMode);

    const std::string& SceneName() const { return _sceneName; }
    engine::LoadSceneMode LoadMode() const { return _loadMode; }
    // Every ending also stops the frame routine.
    void Dispose() override;

  protected:
    void OnStartImplement() override;
    // Asks the engine for the scene and starts the routine that waits for it.
    void StartLoadRoutine();

  private:
    static engine::Routine Run(std::shared_ptr<SceneLoader> self,
                               std::shared_ptr<engine::SceneLoadOperation> operation);

    std::string _sceneName;
    engine::LoadSceneMode _loadMode;
    engine::RoutineHandle _routine;
};

}  // namespace VyrGame
