#pragma once
// TreeComponent: runs one behaviour tree for its scene object.
//
// Fields: `externalTree` (the tree asset), `autoStart` (true: the tree runs
// when the component is enabled), `pauseWhenDisabled` (false: disabling stops
// the tree; true: it pauses and enabling resumes it), `loop` (a completed
// tree starts again on the next tick), `resetVariablesOnLoop` (each new pass
// starts from the authored variable values).
//
// Running trees are ticked once a frame after every component update (frame
// step 5), in the order they were started; a tree started during that pass
// ticks from the next frame. The end notification (`onTreeEnd`) runs when
// the tree completes (not on each pass of a looping tree) and when it is
// stopped while running. Node objects live with the component, so their
// fields persist across runs. The tree is built on first need (enable or
// Run); object fields given as scene paths are resolved then, in this
// component's scene (a path that names no object is logged and left empty).

#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/behavior_tree.h"
#include "engine/bt/behavior_tree_asset.h"
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/reflect/field_table.h"

namespace engine::bt {

class TreeComponent : public Component {
  public:
    AssetRef<BehaviorTreeAsset> externalTree;
    bool autoStart = true;
    bool pauseWhenDisabled = false;
    bool loop = false;
    bool resetVariablesOnLoop = false;

    TreeComponent();
    ~TreeComponent() override;

    // Starts the tree from its root; nothing while it is running. A paused
    // tree resumes instead. False when there is no tree to run.
    bool Run();
    // Stops a running (or paused) tree: running nodes finish, deepest first;
    // the status becomes Inactive and the end notification runs.
    void Stop();
    // Pauses or resumes a running tree.
    void Pause(bool paused);

    TaskStatus status() const;
    bool isRunning() const { return status() == TaskStatus::Running; }
    bool isPaused() const { return tree_ && tree_->isPaused(); }

    // Gives the component a tree asset (a running tree is stopped first);
    // does not start it.
    void SetExternalTree(std::shared_ptr<BehaviorTreeAsset> asset);
    std::shared_ptr<BehaviorTreeAsset> asset() const { return asset_; }

    // The built tree (made on first need), or null when there is none.
    BehaviorTree* tree();
    template <class T>
    SharedVariable<T>* GetVariable(std::string_view name) {
        BehaviorTree* t = tree();
        return t != nullptr ? t->GetVariable<T>(name) : nullptr;
    }

    // Runs with this component after the tree completes or is stopped.
    DelegateList<TreeComponent*> onTreeEnd;

    // Trees of the current world that are running, in start order (tests).
    static int RunningCount();
    // The tick pass of one world (the frame-loop hook).
    static void TickAll(World& world);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    bool EnsureTree();
    void TakeAsset(std::shared_ptr<BehaviorTreeAsset> asset);
    // A scene path ("Root/Child/Leaf") in this component's scene.
    SceneObject* FindInScene(const std::string& path) const;
    void Completed(TaskStatus result);
    void NotifyEnd();

    std::shared_ptr<BehaviorTreeAsset> asset_;
    std::unique_ptr<BehaviorTree> tree_;
    std::string triedPath_;
    bool restartPending_ = false;
};

}  // namespace engine::bt
