#pragma once
// BaseTreeConditional: base of the game's condition nodes. Starting sets the
// stored status to Success when AutoSuccess (the default) and to Running
// otherwise, then runs OnActionStart, where a condition typically decides;
// each tick reports OnActionUpdate (by default the stored status); ending
// runs OnActionEnd.

#include <string>

#include "engine/bt/node.h"
#include "framework/behaviour/i_tree_task.h"

namespace VyrGame {

class BaseTreeConditional : public engine::bt::Conditional, public ITreeTask {
  public:
    engine::bt::TaskStatus Status() const { return taskStatus; }
    void SetStatus(engine::bt::TaskStatus status) { taskStatus = status; }

    std::string CheckNodeComment() override { return OnCheckNodeComment(); }
    virtual bool AutoSuccess() const { return true; }

  protected:
    virtual void OnActionStart() {}
    virtual engine::bt::TaskStatus OnActionUpdate() { return taskStatus; }
    virtual void OnActionEnd() {}
    virtual std::string OnCheckNodeComment() { return {}; }

    void TaskSuccess() { taskStatus = engine::bt::TaskStatus::Success; }
    void TaskFailure() { taskStatus = engine::bt::TaskStatus::Failure; }

    void OnBegin() override;
    engine::bt::TaskStatus OnTick() override { return OnActionUpdate(); }
    void OnFinish() override;

    engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Inactive;
};

}  // namespace VyrGame
