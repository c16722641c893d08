/*
 * Connects the engine's condition callbacks to the node's own hooks: the starting status is stored
 * before OnActionStart runs, so a hook calling TaskSuccess or TaskFailure overrides it.
 */
#include "framework/behaviour/base_tree_conditional.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void BaseTreeConditional::OnBegin() {
    Conditional::OnBegin();
    taskStatus = AutoSuccess() ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Running;
    OnActionStart();
}

void BaseTreeConditional::OnFinish() {
    Conditional::OnFinish();
    OnActionEnd();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseTreeConditional, "VyrGame.BaseTreeConditional") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
}
