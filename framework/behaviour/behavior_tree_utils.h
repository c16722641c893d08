#pragma once
// BehaviorTreeUtils: runs a tree asset under a fresh scene object.
//
// RunExternalBehavior(url, onRunEnd) loads "BehaviorTree/" + url (an empty
// url gives null at once; a missing asset logs "找不到行为树: " + url and
// gives null). The asset form makes an object named after the asset under
// DefaultParent (the "LevelObject" object of the scene, else the top of the
// scene), adds a tree component with the asset, records the callback and
// starts the tree. When the tree ends the callback runs with the tree
// component and the object is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace VyrGame {

class BehaviorTreeUtils {
  public:
    using RunEnd = std::function<void(engine::bt::TreeComponent*)>;

    static BehaviorTreeUtils& Instance();

    std::shared_ptr<engine::bt::BehaviorTreeAsset> GetExternalBehavior(const std::string& url) const;
    engine::bt::TreeComponent* RunExternalBehavior(const std::string& url, RunEnd onRunEnd = {});
    engine::bt::TreeComponent* RunExternalBehavior(const std::shared_ptr<engine::bt::BehaviorTreeAsset>& asset,
                                                   RunEnd onRunEnd = {});
    engine::Transform* DefaultParent() const;

    // Trees started here that have not ended yet.
    int RunningCount() const;

  private:
    BehaviorTreeUtils() = default;
    void OnTreeEnd(engine::bt::TreeComponent* tree);

    std::vector<std::pair<engine::Ref<engine::bt::TreeComponent>, RunEnd>> runingBehaviorTree;
};

}  // namespace VyrGame
