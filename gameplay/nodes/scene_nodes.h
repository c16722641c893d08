#pragma once
// Tree nodes that act on the scene and succeed in the tick they start:
//   EnableTree        starts (runs) `tree`; a running tree goes on as it is.
//   Success           does nothing.
//   ShowSceneObject   activates the object held by `target`.
//   HideSceneObject   deactivates it.
//   JumpScene         asks the level manager to load `targetScene` (the
//                     cover fades in first); once loaded, the cover fades out
//                     over 0.4 s and the scene and top cameras return to the
//                     preferred size over 0.5 s. `useWhite` is kept for the
//                     tree data and read by nothing.
// A node whose object is missing logs an error and fails.

#include <string>

#include "engine/bt/shared_variable.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/behaviour/base_tree_action.h"

namespace engine::bt {
class TreeComponent;
}

namespace Brinmor4::Nodes {

class EnableTree : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::bt::TreeComponent> tree;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class Success : public VyrGame::BaseTreeAction {
  protected:
    engine::bt::TaskStatus OnTick() override { return engine::bt::TaskStatus::Success; }
};

class ShowSceneObject : public engine::bt::Action {
  public:
    engine::bt::SharedField<engine::Ref<engine::SceneObject>> target;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class HideSceneObject : public engine::bt::Action {
  public:
    engine::bt::SharedField<engine::Ref<engine::SceneObject>> target;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class JumpScene : public engine::bt::Action {
  public:
    std::string targetScene;
    bool useWhite = false;

    // What runs once the new scene has loaded (also for tests).
    static void OnSceneLoaded();

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
