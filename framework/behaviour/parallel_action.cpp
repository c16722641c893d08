/*
 * Counts completed children against a total fixed before the first one starts. A start moves the
 * added children into a kept list, then subscribes to and starts each in turn. Every completion
 * raises the counter, and the one that reaches the total completes the group. A failure is passed
 * on and leaves the counter alone, so with three children and one failure it stops at 2.
 */
#include "framework/behaviour/parallel_action.h"

#include "framework/core/event_name.h"

namespace VyrGame {

ParallelAction::~ParallelAction() {
    for (const auto& child : _startedActions) Unsubscribe(*child);
}

void ParallelAction::AddAction(std::shared_ptr<NodeAction> nodeAction) {
    if (nodeAction) _cacheActions.push_back(std::move(nodeAction));
}

void ParallelAction::Subscribe(NodeAction& child) {
    child.AddListener(EventName::COMPLETE, EventHandle<>(this, &ParallelAction::OnChildComplete));
    child.AddListener(EventName::FAIL, EventHandle<std::string>(this, &ParallelAction::OnChildFail));
}

void ParallelAction::Unsubscribe(NodeAction& child) {
    child.RemoveListener(EventName::COMPLETE, EventHandle<>(this, &ParallelAction::OnChildComplete));
    child.RemoveListener(EventName::FAIL, EventHandle<std::string>(this, &ParallelAction::OnChildFail));
}

void ParallelAction::OnStartImplement() {
    // Fixed before the loop because a child may complete inside its own Start: with three such
    // children the count runs 1, 2, 3 and meets the total at the third.
    _totalCount = static_cast<int>(_cacheActions.size());
    _finishCount = 0;
    if (_totalCount == 0) {
        FinishCallBack();
        return;
    }
    auto pin = weak_from_this().lock();
    auto children = std::move(_cacheActions);
    _cacheActions.clear();
    // Earlier runs' children are done with; this run's are kept.
    for (const auto& child : _startedActions) Unsubscribe(*child);
    _startedActions = children;
    // Walks the local list, because a callback that starts the group again replaces
    // _startedActions.
    for (const auto& child : children) {
        Subscribe(*child);
        child->Start();
    }
}

void ParallelAction::OnChildComplete() {
    auto pin = weak_from_this().lock();
    ++_finishCount;
    if (_finishCount == _totalCount) FinishCallBack();
}

void ParallelAction::OnChildFail(const std::string& reason) {
    // A listener may drop the group's last owner; the pin keeps it alive until this returns.
    auto pin = weak_from_this().lock();
    FailCallBack(reason);
}

void ParallelAction::OnDisposeHandle() {
    NodeAction::OnDisposeHandle();
    auto children = std::move(_cacheActions);
    _cacheActions.clear();
    for (const auto& child : children) {
        Unsubscribe(*child);
        child->Dispose();
    }
}

}  // namespace VyrGame
