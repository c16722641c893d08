/*
 * The tree's status gates its root node: Start makes ticking possible, Tick turns the root's
 * result into the tree's, and Stop or completion ends the run. A finished or stopped tree can be
 * started again with the same nodes.
 */
#include "engine/bt/behavior_tree.h"

#include "engine/core/scene_object.h"

namespace engine::bt {

void BehaviorTree::Internal_Set(std::string name, std::unique_ptr<Node> root, VariableSet variables) {
    name_ = std::move(name);
    root_ = std::move(root);
    // Cloned before the move below empties the set; ResetVariables later restores from this copy.
    initialVariables_ = variables.Clone();
    variables_ = std::move(variables);
}

void BehaviorTree::Start() {
    if (status_ == TaskStatus::Running) return;
    if (!created_) {
        created_ = true;
        if (root_) root_->Internal_Created();
    }
    status_ = TaskStatus::Running;
    // A node may pause the tree in the very tick that completes it, so the flag can outlive a run.
    if (paused_) {
        paused_ = false;
        if (root_) root_->Internal_Paused(false);
    }
}

TaskStatus BehaviorTree::Tick() {
    if (status_ != TaskStatus::Running || paused_ || ticking_) return status_;
    if (!root_) {
        status_ = TaskStatus::Failure;
        return status_;
    }
    ticking_ = true;
    TaskStatus result = root_->Tick();
    ticking_ = false;
    // A node may have stopped the tree during the tick.
    if (status_ != TaskStatus::Running) return status_;
    if (result != TaskStatus::Running) {
        status_ = result;
        root_->Internal_TreeCompleted();
        if (onCompleted) {
            // The copy lets the callback replace onCompleted while it runs. The status is already
            // final, so it may also call Start, and Tick then returns Running.
            auto cb = onCompleted;
            cb(result);
        }
    }
    return status_;
}

void BehaviorTree::Stop() {
    if (status_ != TaskStatus::Running) return;
    status_ = TaskStatus::Inactive;
    if (root_) root_->Abort();
    paused_ = false;
}

void BehaviorTree::Pause(bool paused) {
    if (paused == paused_) return;
    if (paused && status_ != TaskStatus::Running) return;
    paused_ = paused;
    if (root_) root_->Internal_Paused(paused);
}

}  // namespace engine::bt
