#pragma once
// Loaders: tasks (NodeAction) that bring in a template or a scene. They post
// "PROGRESS" while the engine's operation runs and "COMPLETE" when done; a
// loader that cannot do its work posts "FAIL" with the reason.
//
// Loader engines hand loaders out already started, so a loader may be
// complete before the caller subscribes: callers test IsComplete() first and
// otherwise wait for "COMPLETE" (and "FAIL").
//
//   ILoader              IsComplete
//   ISceneObjectLoader   + Asset(): the loaded template, or none
//   BaseLoader           the base of every loader (a NodeAction)
//   SceneObjectLoader    a BaseLoader that loads a template

#include <memory>

#include "engine/res/scene_file.h"
#include "framework/behaviour/node_action.h"

namespace VyrGame {

class ILoader {
  public:
    virtual ~ILoader() = default;
    virtual bool IsComplete() const = 0;
};

class ISceneObjectLoader : public virtual ILoader {
  public:
    // The loaded template; none until loaded and when there was none to load.
    virtual std::shared_ptr<engine::Template> Asset() const = 0;
};

class BaseLoader : public NodeAction, public virtual ILoader {
  public:
    bool IsComplete() const override { return NodeAction::IsComplete(); }
};

class SceneObjectLoader : public BaseLoader, public ISceneObjectLoader {
  public:
    bool IsComplete() const override { return BaseLoader::IsComplete(); }
};

}  // namespace VyrGame
