#pragma once
// Behaviour-tree nodes.
//
// Every node type derives from Node and is registered with ENGINE_REFLECT
// (category Node, base chain up to engine.bt.Node), so an asset can name it
// and set its fields. Leaves derive from Action or Conditional; composites
// from Composite; decorators (one child) from Decorator.
//
// Hooks a node type overrides:
//   OnCreated        once per node object, at the tree's first start (node
//                    objects live with the tree, so fields persist across runs)
//   OnBegin          at each entry
//   OnTick           each tick while running; returns the node's status
//   OnFinish         when the node finishes or is aborted
//   OnPaused(bool)   when the tree is paused or resumed
//   OnTreeCompleted  on every node when the tree completes (not on stop)
//
// Ticking: a node that is not running is begun, then ticked at once. A
// result other than Running finishes it and goes back to its parent in the
// same tick, so the next sibling starts in that tick. Aborting finishes the
// running nodes of a subtree, deepest first, and leaves them Inactive. A
// child's Tick that returns Inactive was aborted meanwhile (a node stopped
// its own tree): composites and decorators return at once, running nothing
// more.

#include <memory>
#include <string>
#include <vector>

#include "engine/bt/task_status.h"

namespace engine {
class SceneObject;
}

namespace engine::bt {

class BehaviorTree;

class Node {
  public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The authored name ("" unless set) and registered type name.
    const std::string& nodeName() const { return nodeName_; }
    const std::string& typeName() const { return typeName_; }
    // Status of the last tick (Inactive before the first and after an abort).
    TaskStatus status() const { return status_; }
    bool isRunning() const { return status_ == TaskStatus::Running; }

    // The tree this node belongs to, and the tree component's object (null
    // when the tree runs without one).
    BehaviorTree* tree() const { return tree_; }
    SceneObject* owner() const;

    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // How many children the type takes: -1 any number, else exactly that.
    virtual int maxChildren() const { return 0; }

    // Runtime (used by parents and the tree).
    // Begins the node when it is not running, ticks it, finishes it when the
    // result is not Running; returns the result.
    TaskStatus Tick();
    // Finishes a running node and its running descendants (deepest first);
    // leaves the node Inactive. Nothing for a node that is not running.
    void Abort();

    // Set up by the tree builder.
    void Internal_Setup(BehaviorTree* tree, std::string typeName, std::string nodeName);
    void Internal_AddChild(std::unique_ptr<Node> child) { children_.push_back(std::move(child)); }
    // Hook runners for the tree (guarded: a throwing hook is logged).
    void Internal_Created();
    void Internal_Paused(bool paused);
    void Internal_TreeCompleted();

  protected:
    virtual void OnCreated() {}
    virtual void OnBegin() {}
    virtual TaskStatus OnTick() { return TaskStatus::Success; }
    virtual void OnFinish() {}
    virtual void OnPaused(bool paused) { (void)paused; }
    virtual void OnTreeCompleted() {}
    // Composites and decorators abort their running children here.
    virtual void AbortChildren();

    std::vector<std::unique_ptr<Node>> children_;

  private:
    BehaviorTree* tree_ = nullptr;
    std::string typeName_;
    std::string nodeName_;
    TaskStatus status_ = TaskStatus::Inactive;
};

// Leaf bases: empty start and end; the tick returns the result.
class Action : public Node {};
class Conditional : public Node {};

// Any number of children.
class Composite : public Node {
  public:
    int maxChildren() const override { return -1; }
};

// Exactly one child.
class Decorator : public Node {
  public:
    int maxChildren() const override { return 1; }

  protected:
    Node& child() const { return *children_.front(); }
};

}  // namespace engine::bt
