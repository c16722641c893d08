/*
 * Drives the life cycle of a node: begin, tick, finish and abort. Tick and Abort both work from
 * status_, and hooks may call back into the tree, so status_ is updated before a hook runs and
 * read again after it. Hooks go through GuardedHook, which turns a throw into a log entry and a
 * false result. The tree-wide notifications visit a parent before its children.
 */
#include "engine/bt/node.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/bt/behavior_tree.h"
#include "engine/core/guarded.h"
#include "engine/reflect/type_registry.h"

namespace engine::bt {
namespace {

// Runs one hook of a node; a throw is logged "<type>.<hook>: <what>". The
// label is only made when needed, as hooks run many times a frame.
template <class F>
bool GuardedHook(const std::string& type, const char* hook, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        // std::current_exception has to be taken inside the handler, while the exception is still
        // being handled.
        LogException(type + "." + hook, std::current_exception());
        return false;
    }
}

}  // namespace

SceneObject* Node::owner() const { return tree_ != nullptr ? tree_->owner() : nullptr; }

void Node::Internal_Setup(BehaviorTree* tree, std::string typeName, std::string nodeName) {
    // typeName_ labels the logged hook errors, so setup belongs before the first hook.
    tree_ = tree;
    typeName_ = std::move(typeName);
    nodeName_ = std::move(nodeName);
}

TaskStatus Node::Tick() {
    if (status_ != TaskStatus::Running) {
        // Set before OnBegin because Abort ignores a node that is not Running; an abort from
        // within the hook would otherwise be lost.
        status_ = TaskStatus::Running;
        if (!GuardedHook(typeName_, "OnBegin", [&] { OnBegin(); })) {
            // OnBegin may have started children before it threw, so they are stopped as well.
            AbortChildren();
            status_ = TaskStatus::Failure;
            GuardedHook(typeName_, "OnFinish", [&] { OnFinish(); });
            return status_;
        }
        // A begin hook may abort the tree (a node that stops its own tree).
        if (status_ != TaskStatus::Running) return status_;
    }
    TaskStatus result = TaskStatus::Failure;
    if (!GuardedHook(typeName_, "OnTick", [&] { result = OnTick(); })) {
        AbortChildren();
        result = TaskStatus::Failure;
    }
    // The tick may have stopped the tree, which aborted this node already.
    if (status_ != TaskStatus::Running) return status_;
    // This node is still Running, so it was not aborted itself; passing Inactive up would make the
    // parent stop as if the tree had been.
    if (result == TaskStatus::Inactive) result = TaskStatus::Failure;
    if (result != TaskStatus::Running) {
        // Stored before OnFinish, so the hook sees the final status and an Abort made from it does
        // nothing.
        status_ = result;
        GuardedHook(typeName_, "OnFinish", [&] { OnFinish(); });
    }
    return result;
}

void Node::Abort() {
    if (status_ != TaskStatus::Running) return;
    AbortChildren();
    // Changed after the children are done but before OnFinish, so a nested Abort from the hook
    // returns at once.
    status_ = TaskStatus::Inactive;
    GuardedHook(typeName_, "OnFinish", [&] { OnFinish(); });
}

void Node::AbortChildren() {
    for (auto& c : children_) c->Abort();
}

void Node::Internal_Created() {
    // The result is ignored: children are still notified when this node's hook throws.
    GuardedHook(typeName_, "OnCreated", [&] { OnCreated(); });
    for (auto& c : children_) c->Internal_Created();
}

void Node::Internal_Paused(bool paused) {
    GuardedHook(typeName_, "OnPaused", [&] { OnPaused(paused); });
    for (auto& c : children_) c->Internal_Paused(paused);
}

void Node::Internal_TreeCompleted() {
    GuardedHook(typeName_, "OnTreeCompleted", [&] { OnTreeCompleted(); });
    for (auto& c : children_) c->Internal_TreeCompleted();
}

}  // namespace engine::bt

// The root of the node types' base chain, hence no Base call.
ENGINE_REFLECT(engine::bt::Node, "engine.bt.Node") { t.Category(engine::TypeCategory::Node); }
ENGINE_REFLECT(engine::bt::Action, "engine.bt.Action") {
    t.Base<engine::bt::Node>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::Conditional, "engine.bt.Conditional") {
    t.Base<engine::bt::Node>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::Composite, "engine.bt.Composite") {
    t.Base<engine::bt::Node>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::Decorator, "engine.bt.Decorator") {
    t.Base<engine::bt::Node>();
    t.Category(engine::TypeCategory::Node);
}
