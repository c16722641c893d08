#pragma once
// Runs its children one after the other: each child is started when the one
// before it has completed; the sequence completes after the last child, and
// fails with a child's reason as soon as a child fails (the children after
// it are disposed without being started). Children are added before Start;
// an empty sequence completes at once. The children are used up by the run:
// a sequence started again has none left and completes at once.

#include <deque>
#include <memory>
#include <string>

#include "framework/behaviour/node_action.h"

namespace VyrGame {

class SequenceAction : public NodeAction {
  public:
    SequenceAction() = default;
    ~SequenceAction() override;

    void AddAction(std::shared_ptr<NodeAction> nodeAction);

    // Children not started yet.
    std::size_t PendingCount() const { return _cacheActions.size(); }

  protected:
    void OnStartImplement() override;
    void OnDisposeHandle() override;

  private:
    void Next();
    void Subscribe(NodeAction& child);
    void Unsubscribe(NodeAction& child);
    void OnChildComplete();
    void OnChildFail(const std::string& reason);

    std::deque<std::shared_ptr<NodeAction>> _cacheActions;
    std::shared_ptr<NodeAction> _currentAction;
};

}  // namespace VyrGame
