#pragma once
// Loads a template by resource path ("View/MenuView") as a frame routine on
// the driver. It completes one frame or more after the engine's request is
// done, never inside Start; progress is posted only when it changes (the
// engine reports 0 until done, so a quick load posts no "PROGRESS").
//
// A missing template is logged at error level with its path and the loader
// still completes, with Asset() none: the logic object that waits for it
// then binds nothing ("资源为空").

#include <memory>
#include <string>

#include "engine/res/async_operation.h"
#include "engine/sched/routine.h"
#include "framework/behaviour/base_loader.h"

namespace VyrGame {

class UILoader : public SceneObjectLoader {
  public:
    explicit UILoader(std::string path);

    const std::string& Path() const { return _path; }
    std::shared_ptr<engine::Template> Asset() const override;
    // Every ending (finish, fail, stop) also stops the frame routine; the
    // engine's request itself goes on.
    void Dispose() override;

  protected:
    void OnStartImplement() override;

  private:
    static engine::Routine Run(std::shared_ptr<UILoader> self, std::shared_ptr<engine::ResourceRequest> request);

    std::string _path;
    engine::RoutineHandle _routine;
    std::shared_ptr<engine::ResourceRequest> _resourceRequest;
};

}  // namespace VyrGame
