/*
 * Runs a task's life: Start resets the flags and calls the subclass hooks, and an ending passes
 * through Dispose before its event is posted. Delays run as routines on the driver, their handles
 * kept in a map by id until they fire or are cancelled. Listeners therefore hear of an ending when
 * the busy mark and the waiting delays are already gone, which lets them start the task again.
 */
#include "framework/behaviour/node_action.h"

#include <vector>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "framework/core/event_name.h"
#include "framework/core/visitor.h"

namespace VyrGame {

NodeAction::~NodeAction() {
    StopAllDelay();
}

void NodeAction::Start() {
    if (_isBusy) return;
    _isFinished = false;
    _isFail = false;
    _progress = 0.0f;
    _isBusy = true;
    OnReadyHandle();
    OnStartImplement();
}

void NodeAction::Dispose() {
    _isBusy = false;
    // Stands before the early return because a restarted task is already marked disposed yet may
    // hold new delays.
    StopAllDelay();
    if (_isDisposed) return;
    _isDisposed = true;
    OnDisposeHandle();
}

void NodeAction::FinishCallBack() {
    auto pin = weak_from_this().lock();  // a listener may drop the last owner
    _isFinished = true;
    _progress = 1.0f;
    OnFinishHandle();
    Dispose();
    DispatchEvent(EventName::COMPLETE);
}

void NodeAction::FailCallBack(const std::string& reason) {
    auto pin = weak_from_this().lock();
    _isFail = true;
    OnFailHandle();
    Dispose();
    DispatchEvent(EventName::FAIL, reason);
}

void NodeAction::ProgressCallBack(float progress) {
    if (progress == _progress) return;
    _progress = progress;
    DispatchEvent(EventName::PROGRESS, progress);
}

engine::Routine NodeAction::RunDelay(int id, float delay, engine::Delegate<> handle) {
    co_await engine::Delay(delay);
    // Erased before the call: if the handler ends the task, StopAllDelay would otherwise stop the
    // routine it is running in.
    _cacheRoutines.erase(id);
    handle();
}

int NodeAction::Delay(float delay, engine::Delegate<> handle) {
    int id = ++_counter;
    DriverManager* driver = Visitor::Driver();
    if (driver == nullptr) {
        engine::Log::Error("NodeAction.Delay: no driver, the delay never ends");
        return id;
    }
    _driver = engine::Ref<DriverManager>(driver);
    engine::RoutineHandle routine = driver->StartOneRoutine(RunDelay(id, delay, std::move(handle)));
    // A routine no longer running gets no entry, as nothing would erase it later.
    if (routine.running()) _cacheRoutines[id] = routine;
    return id;
}

void NodeAction::CancelDelay(int id) {
    auto it = _cacheRoutines.find(id);
    if (it == _cacheRoutines.end()) return;
    engine::RoutineHandle routine = it->second;
    _cacheRoutines.erase(it);
    if (DriverManager* driver = _driver.get()) driver->StopOneRoutine(routine);
}

void NodeAction::StopAllDelay() {
    if (_cacheRoutines.empty()) return;
    // The map is emptied before the first stop, so nothing a stop sets off can change it during
    // the loop.
    std::vector<engine::RoutineHandle> routines;
    for (const auto& [id, routine] : _cacheRoutines) routines.push_back(routine);
    _cacheRoutines.clear();
    DriverManager* driver = _driver.get();
    if (driver == nullptr) return;  // gone with its world, and its routines with it
    for (const engine::RoutineHandle& routine : routines) driver->StopOneRoutine(routine);
}

}  // namespace VyrGame
