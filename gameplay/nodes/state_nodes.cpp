/*
 * Lets a behaviour tree show or hide a puzzle pop-up and change or test a scene state machine.
 * Each node resolves its shared references again when ticked, logs an error and returns Failure
 * when one is missing, and otherwise acts within that tick. The pop-up nodes return their result
 * directly, while the state machine nodes also keep it in their status member. States are matched
 * by runtime class, not by object identity. The reflection blocks at the end register the nodes
 * and their references by name.
 */
#include "gameplay/nodes/state_nodes.h"

#include <typeindex>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "gameplay/minigames/mini_game_root.h"
#include "gameplay/scene/fsm.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

TaskStatus MiniGameEntry::OnTick() {
    MiniGameRoot* root = miniGameRoot.Value().get();
    if (root == nullptr) {
        engine::Log::Error("MiniGameEntry: the puzzle pop-up is missing");
        return TaskStatus::Failure;
    }
    root->Show();
    return TaskStatus::Success;
}

TaskStatus MiniGameExit::OnTick() {
    MiniGameRoot* root = miniGameRoot.Value().get();
    if (root == nullptr) {
        engine::Log::Error("MiniGameExit: the puzzle pop-up is missing");
        return TaskStatus::Failure;
    }
    root->Hide();
    return TaskStatus::Success;
}

TaskStatus FsmChangeState::OnTick() {
    // A result that is already settled is returned unchanged, so a further tick does not call
    // Change a second time.
    if (_taskStatus != TaskStatus::Running) return _taskStatus;
    FsmObject* fsm = fsmObject.Value().get();
    FsmStateObject* target = targetState.Value().get();
    if (fsm == nullptr || target == nullptr) {
        engine::Log::Error("FsmChangeState: the state machine or its target state is missing");
        TaskFailure();
    } else {
        // The target object only supplies its runtime class as the key; the object itself is not
        // passed on. typeid needs a real object here, hence the null check before it.
        fsm->Change(std::type_index(typeid(*target)));
        TaskSuccess();
    }
    return _taskStatus;
}

TaskStatus IsFsmState::OnActionUpdate() {
    FsmObject* fsm = fsmObject.Value().get();
    FsmStateObject* target = targetStateObject.Value().get();
    IFsmState* current = fsm != nullptr ? fsm->Current() : nullptr;
    if (current == nullptr || target == nullptr) {
        // A machine that has no current state yet also ends in Failure, but without a log entry;
        // only a missing reference is reported.
        if (fsm == nullptr || target == nullptr)
            engine::Log::Error("IsFsmState: the state machine or the state to compare is missing");
        taskStatus = TaskStatus::Failure;
    } else {
        taskStatus = typeid(*current) == typeid(*target) ? TaskStatus::Success : TaskStatus::Failure;
    }
    return taskStatus;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::MiniGameEntry, "Brinmor4.Nodes.MiniGameEntry") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("miniGameRoot", &Brinmor4::Nodes::MiniGameEntry::miniGameRoot);
}
ENGINE_REFLECT(Brinmor4::Nodes::MiniGameExit, "Brinmor4.Nodes.MiniGameExit") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("miniGameRoot", &Brinmor4::Nodes::MiniGameExit::miniGameRoot);
}
ENGINE_REFLECT(Brinmor4::Nodes::FsmChangeState, "Brinmor4.Nodes.FsmChangeState") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("fsmObject", &Brinmor4::Nodes::FsmChangeState::fsmObject);
    t.Field("targetState", &Brinmor4::Nodes::FsmChangeState::targetState);
}
ENGINE_REFLECT(Brinmor4::Nodes::IsFsmState, "Brinmor4.Nodes.IsFsmState") {
    t.Base<VyrGame::BaseTreeConditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("fsmObject", &Brinmor4::Nodes::IsFsmState::fsmObject);
    t.Field("targetStateObject", &Brinmor4::Nodes::IsFsmState::targetStateObject);
}
