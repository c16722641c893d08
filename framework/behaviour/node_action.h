#pragma once
// The framework's asynchronous task: started, run over frames, ended by
// Finish (posts "COMPLETE"), Fail (posts "FAIL" with a reason) or
// Stop/Dispose (posts nothing), with "PROGRESS" reports (0 to 1) between.
// Tasks compose in sequence (SequenceAction) and in parallel
// (ParallelAction); every loader is one.
//
// Listeners subscribe before Start: a task may end inside its own Start.
// Finish and Fail do not check that the task runs: finishing a task that was
// never started still posts "COMPLETE".
//
// Every ending clears the busy mark and stops the task's delays, so a task
// can be started again after it ended, any number of times (flags and
// progress are reset by Start). The dispose hook runs once in a task's life,
// at its first ending. Delay ids grow over the whole life and are never
// reused.
//
// Tasks live in std::shared_ptr; delays run as frame routines on the driver
// (Visitor::Driver()), in scaled time.

#include <map>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/sched/routine.h"
#include "framework/core/event_dispatcher.h"

namespace VyrGame {

class DriverManager;

class NodeAction : public EventDispatcher, public std::enable_shared_from_this<NodeAction> {
  public:
    NodeAction() = default;
    ~NodeAction() override;

    void Start();
    // The same as Dispose: ends the task without an event.
    void Stop() { Dispose(); }
    void Finish() { FinishCallBack(); }
    void Fail(const std::string& reason) { FailCallBack(reason); }
    virtual void Dispose();
    // Stores and posts a new progress value; an equal value posts nothing.
    void ProgressCallBack(float progress);

    bool IsFinished() const { return _isFinished; }
    bool IsFail() const { return _isFail; }
    float Progress() const { return _progress; }
    virtual bool IsComplete() const { return _isFinished; }
    // True from Start until the task ends.
    bool IsBusy() const { return _isBusy; }
    bool IsDisposed() const { return _isDisposed; }

  protected:
    void FinishCallBack();
    void FailCallBack(const std::string& reason);
    // Calls `handle` after `delay` seconds of scaled time (never inside this
    // call, even for 0); returns the delay's id.
    int Delay(float delay, engine::Delegate<> handle);
    void CancelDelay(int id);
    void StopAllDelay();
    // Number of delays waiting.
    std::size_t PendingDelayCount() const { return _cacheRoutines.size(); }

    virtual void OnReadyHandle() {}
    virtual void OnFinishHandle() {}
    virtual void OnFailHandle() {}
    virtual void OnDisposeHandle() {}
    virtual void OnStartImplement() = 0;

  private:
    engine::Routine RunDelay(int id, float delay, engine::Delegate<> handle);

    bool _isBusy = false;
    bool _isFinished = false;
    bool _isFail = false;
    float _progress = 0.0f;
    bool _isDisposed = false;
    int _counter = 0;
    std::map<int, engine::RoutineHandle> _cacheRoutines;
    // The driver the delays run on (stopping goes to the same one).
    engine::Ref<DriverManager> _driver;
};

}  // namespace VyrGame
