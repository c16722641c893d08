#pragma once
// The main-thread scheduler: frame routines, the waits of routines and
// tasks, and delayed calls by method name. Owned by the World; the frame
// loop calls RunDue at step 6 (after the async-operation hook, before
// tweens) and RunEndOfFrame at step 8. Everything due resumes in the order
// its wait was registered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/sched/routine.h"
#include "engine/sched/wait.h"

namespace engine {

class Clock;
class Component;
struct MethodInfo;
struct TypeInfo;

class Scheduler {
  public:
    explicit Scheduler(Clock& clock);
    // Destroys every suspended routine and task frame.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The current world's scheduler; throws std::logic_error without a world.
    static Scheduler& Current();

    // --- routines ---
    // Starts a routine owned by owner (null: owned by nobody, stopped only
    // by handle). Runs the first step before returning. The caller checks
    // the owner is active (Component::StartRoutine does).
    RoutineHandle StartRoutine(Routine routine, Component* owner);
    // Ignores empty and finished handles. A routine stopping itself ends at
    // its next suspension; no step runs after a stop.
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t routineCount() const;

    // --- delayed calls (see Component::CallLater) ---
    void CallLater(Component& target, std::string_view method, float seconds);
    void CancelCalls(const Component& target, std::string_view method);
    void CancelCalls(const Component& target);  // every name
    bool HasPendingCall(const Component& target, std::string_view method) const;
    bool HasPendingCall(const Component& target) const;

    // --- waits ---
    std::uint64_t AddWait(WaitRequest request);
    std::size_t pendingWaitCount() const;

    // --- frame steps ---
    void RunDue();         // step 6
    void RunEndOfFrame();  // step 8 (before deferred destruction)

    // Stops everything (world shutdown).
    void Shutdown();

  private:
    struct RoutineState;
    struct Entry;

    void Resume(Entry& e);
    void ResumeRoutineFrame(std::uint64_t id, std::coroutine_handle<> h);
    void DestroyRoutine(std::uint64_t id);
    RoutineState* FindRoutine(std::uint64_t id) const;
    void KillEntriesOf(std::uint64_t routineId);
    void Kill(Entry& e);
    void OnTokenTripped(std::uint64_t entrySeq);
    bool Due(Entry& e);
    void Compact();

    Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;     // step 6 waits and calls, registration order
    std::vector<std::unique_ptr<Entry>> endOfFrame_;  // step 8 waits
    std::unordered_map<std::uint64_t, std::unique_ptr<RoutineState>> routines_;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextRoutineId_ = 1;
    bool inRunDue_ = false;
    bool inEndOfFrame_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
