#pragma once
// Runs its children at once: all are started in order when the group
// starts; the group completes when every child has completed and fails with
// a child's reason whenever a child fails (once per failing child). Started
// children are not stopped by a failure: the others run on. An empty group
// completes at once. The children are used up by the run: a group started
// again has none left and completes at once.

#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/node_action.h"

namespace VyrGame {

class ParallelAction : public NodeAction {
  public:
    ParallelAction() = default;
    ~ParallelAction() override;

    void AddAction(std::shared_ptr<NodeAction> nodeAction);

    int TotalCount() const { return _totalCount; }
    int FinishCount() const { return _finishCount; }

  protected:
    void OnStartImplement() override;
    void OnDisposeHandle() override;

  private:
    void Subscribe(NodeAction& child);
    void Unsubscribe(NodeAction& child);
    void OnChildComplete();
    void OnChildFail(const std::string& reason);

    std::vector<std::shared_ptr<NodeAction>> _cacheActions;
    // Started children, kept alive while they run on.
    std::vector<std::shared_ptr<NodeAction>> _startedActions;
    int _totalCount = 0;
    int _finishCount = 0;
};

}  // namespace VyrGame
