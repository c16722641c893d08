/*
 * Keeps one handler list for the whole program, created on first use, and passes a notice to each
 * handler under its own guard.
 */
#include "framework/behaviour/behavior_tree_edior_bridge.h"

#include "engine/core/guarded.h"

namespace VyrGame {

engine::DelegateList<engine::Any>& BehaviorTreeEdiorBridge::Handlers() {
    static engine::DelegateList<engine::Any> handlers;
    return handlers;
}

void BehaviorTreeEdiorBridge::SetDirtyBehaviorTree(const engine::Any& list) {
    auto snapshot = Handlers().Get();
    if (!snapshot) return;
    for (const auto& h : *snapshot) engine::RunGuarded("BehaviorTreeEdiorBridge.OnDirtyBehaviorTree", [&] { h(list); });
}

}  // namespace VyrGame
