/*
 * Sets the status to Running before calling OnActionStart, so that hook can already finish the
 * node by setting another status.
 */
#include "framework/behaviour/base_tree_action.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void BaseTreeAction::OnBegin() {
    Action::OnBegin();
    _taskStatus = engine::bt::TaskStatus::Running;
    OnActionStart();
}

void BaseTreeAction::OnFinish() {
    Action::OnFinish();
    OnActionEnd();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseTreeAction, "VyrGame.BaseTreeAction") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
}
