/*
 * Takes children from the front of a queue, one at a time, each completion calling Next for the
 * following one. Next completes the sequence when the queue is empty. The running child is held in
 * _currentAction, and its listeners are removed as soon as it ends, so a finished child cannot
 * move the sequence on twice.
 */
#include "framework/behaviour/sequence_action.h"

#include "framework/core/event_name.h"

namespace VyrGame {

SequenceAction::~SequenceAction() {
    // The child may outlive this sequence elsewhere; it must not call back.
    if (_currentAction) Unsubscribe(*_currentAction);
}

void SequenceAction::AddAction(std::shared_ptr<NodeAction> nodeAction) {
    if (nodeAction) _cacheActions.push_back(std::move(nodeAction));
}

void SequenceAction::Subscribe(NodeAction& child) {
    child.AddListener(EventName::COMPLETE, EventHandle<>(this, &SequenceAction::OnChildComplete));
    child.AddListener(EventName::FAIL, EventHandle<std::string>(this, &SequenceAction::OnChildFail));
}

void SequenceAction::Unsubscribe(NodeAction& child) {
    child.RemoveListener(EventName::COMPLETE, EventHandle<>(this, &SequenceAction::OnChildComplete));
    child.RemoveListener(EventName::FAIL, EventHandle<std::string>(this, &SequenceAction::OnChildFail));
}

void SequenceAction::OnStartImplement() {
    Next();
}

void SequenceAction::Next() {
    if (_cacheActions.empty()) {
        FinishCallBack();
        return;
    }
    // The local pointer keeps the child alive through its Start, and the queue is popped first,
    // because Start may re-enter Next. With A and B both completing at once, B starts inside A's
    // Start, and the third, innermost Next finds the queue empty and finishes.
    std::shared_ptr<NodeAction> child = std::move(_cacheActions.front());
    _cacheActions.pop_front();
    _currentAction = child;
    // Subscribed first, so a child that ends inside its own Start is heard.
    Subscribe(*child);
    child->Start();
}

void SequenceAction::OnChildComplete() {
    auto pin = weak_from_this().lock();
    if (_currentAction) Unsubscribe(*_currentAction);
    Next();
}

void SequenceAction::OnChildFail(const std::string& reason) {
    auto pin = weak_from_this().lock();
    if (_currentAction) Unsubscribe(*_currentAction);
    FailCallBack(reason);
}

void SequenceAction::OnDisposeHandle() {
    NodeAction::OnDisposeHandle();
    // The queue holds children that were never started; the running one was popped by Next and is
    // not disposed here.
    auto children = std::move(_cacheActions);
    _cacheActions.clear();
    for (const auto& child : children) {
        Unsubscribe(*child);
        child->Dispose();
    }
}

}  // namespace VyrGame
