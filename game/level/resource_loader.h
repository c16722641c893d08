#pragma once
// A loader of one content resource of any kind, for screens that load
// icons and pictures themselves: LoaderEngineExt::LoadResource makes one,
// starts it and returns it; the caller waits for "COMPLETE" and reads
// Asset(). It runs as a frame routine on the driver, posts "PROGRESS" when
// the request's progress changes and completes one frame after the request
// is done, never inside Start. A path that names nothing still completes,
// with Asset() none. Stopping it before then posts nothing.

#include <memory>
#include <string>

#include "engine/res/async_operation.h"
#include "engine/res/resources.h"
#include "engine/sched/routine.h"
#include "framework/behaviour/base_loader.h"

namespace VyrGame {
class BaseLoaderEngine;
}

namespace Brinmor4 {

class ResourceLoader : public VyrGame::BaseLoader {
  public:
    explicit ResourceLoader(std::string assetPath);
    const std::string& AssetPath() const { return _assetPath; }
    // The loaded resource, none until the load has finished or when the
    // path names nothing.
    std::shared_ptr<engine::Asset> Asset() const;

  protected:
    void OnStartImplement() override;
    void OnDisposeHandle() override;

  private:
    static engine::Routine Run(std::shared_ptr<ResourceLoader> self, std::shared_ptr<engine::ResourceRequest> request);
    std::string _assetPath;
    std::shared_ptr<engine::ResourceRequest> _resourceRequest;
    engine::RoutineHandle _co;
};

struct LoaderEngineExt {
    // The engine argument is not used; the loader is returned started.
    static std::shared_ptr<ResourceLoader> LoadResource(VyrGame::BaseLoaderEngine* engine, const std::string& assetPath);
};

}  // namespace Brinmor4
