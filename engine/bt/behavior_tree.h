#pragma once
// One built behaviour tree: its node objects and shared variables, made from
// an asset (behavior_tree_asset.h). Trees are run by a TreeComponent; a tree
// can also be driven by hand (tests, tools): Start, then Tick once a frame.
//
//   Start     runs OnCreated on every node the first time, then makes the
//             tree Running; the root is begun at the first tick.
//   Tick      ticks the root once; when it returns Success or Failure the
//             tree completes: OnTreeCompleted runs on every node and the
//             tree's status becomes the root's result.
//   Stop      aborts the running nodes (deepest first); status Inactive.
//   Pause     a paused tree ignores Tick; nodes get OnPaused(true/false).

#include <functional>
#include <memory>
#include <string>

#include "engine/bt/node.h"
#include "engine/bt/shared_variable.h"
#include "engine/core/ref.h"

namespace engine::bt {

class BehaviorTree {
  public:
    BehaviorTree() = default;
    BehaviorTree(const BehaviorTree&) = delete;
    BehaviorTree& operator=(const BehaviorTree&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TaskStatus status() const { return status_; }
    bool isRunning() const { return status_ == TaskStatus::Running; }
    bool isPaused() const { return paused_; }
    Node* root() const { return root_.get(); }

    VariableSet& variables() { return variables_; }
    const VariableSet& variables() const { return variables_; }
    template <class T>
    SharedVariable<T>* GetVariable(std::string_view name) const {
        return variables_.Get<T>(name);
    }

    // The scene object the tree runs for (the tree component's), or null.
    SceneObject* owner() const { return owner_.get(); }
    void SetOwner(SceneObject* owner) { owner_ = Ref<SceneObject>(owner); }

    // See the file comment. Start does nothing while running.
    void Start();
    // Returns the tree's status after the tick.
    TaskStatus Tick();
    void Stop();
    void Pause(bool paused);
    // Puts the variables back to their authored values.
    void ResetVariables() { variables_.ResetFrom(initialVariables_); }

    // Called after the tree completes (not after Stop), with its result.
    std::function<void(TaskStatus)> onCompleted;

    // Used by the builder.
    void Internal_Set(std::string name, std::unique_ptr<Node> root, VariableSet variables);

  private:
    std::string name_;
    std::unique_ptr<Node> root_;
    VariableSet variables_;
    VariableSet initialVariables_;
    Ref<SceneObject> owner_;
    TaskStatus status_ = TaskStatus::Inactive;
    bool created_ = false;
    bool paused_ = false;
    bool ticking_ = false;
};

}  // namespace engine::bt
