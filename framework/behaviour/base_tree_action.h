#pragma once
// BaseTreeAction: base of the game's action nodes. The node keeps its own
// status: starting sets it to Running and runs OnActionStart; each tick
// reports the stored status (OnActionUpdate is not consulted); ending runs
// OnActionEnd. A node finishes by setting its status (Status, TaskSuccess,
// TaskFailure) at any time, in a hook or in a callback between ticks; the
// next tick reports it. A node that never sets one runs for ever.

#include <string>

#include "engine/bt/node.h"
#include "framework/behaviour/i_tree_task.h"

namespace VyrGame {

class BaseTreeAction : public engine::bt::Action, public ITreeTask {
  public:
    engine::bt::TaskStatus Status() const { return _taskStatus; }
    void SetStatus(engine::bt::TaskStatus status) { _taskStatus = status; }

    std::string CheckNodeComment() override { return OnCheckNodeComment(); }

  protected:
    virtual void OnActionStart() {}
    virtual engine::bt::TaskStatus OnActionUpdate() { return _taskStatus; }
    virtual void OnActionEnd() {}
    virtual std::string OnCheckNodeComment() { return {}; }

    void TaskSuccess() { _taskStatus = engine::bt::TaskStatus::Success; }
    void TaskFailure() { _taskStatus = engine::bt::TaskStatus::Failure; }

    void OnBegin() override;
    engine::bt::TaskStatus OnTick() override { return _taskStatus; }
    void OnFinish() override;

    engine::bt::TaskStatus _taskStatus = engine::bt::TaskStatus::Inactive;
};

}  // namespace VyrGame
