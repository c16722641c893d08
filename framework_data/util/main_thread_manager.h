#pragma once
// MainThreadManager: the queue of work that must run on the main thread.
// One component on a scene object named "_MainThreadManager_" that survives
// scene loads; Instance() makes it on first use (also Visitor::MainThread()).
//
// Each frame the manager walks its list from the first task: a task whose
// `isFinish` is set runs (MainThreadDelegate::Finished) and leaves the list,
// unfinished tasks stay. Work added while the walk runs (by a finished task,
// or from another thread) lands behind it and is examined in the same walk;
// a chain that keeps adding finished work is cut after kMaxAddedPerWalk
// tasks, and the rest waits for the next frame, so a frame cannot hang. A
// task that throws is logged "MainThreadManager.Finished: <what>" and the
// walk goes on.
//
// Threads: the list is guarded by a mutex that is never held while a task
// runs, so AddThread, RunAction and RemoveThread are safe from any thread
// once the manager exists. Instance(), Init() and IsInit() make or look up a
// scene object and belong to the main thread; worker threads, which may run
// before the manager exists, use the static Post(), whose work is handed to
// the manager at its next walk (call Init() on the main thread before
// starting such a worker).

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework_data/util/main_thread_delegate.h"

namespace VyrGame {

class MainThreadManager : public engine::Component {
  public:
    static constexpr std::size_t kMaxAddedPerWalk = 10000;

    // The manager, made when there is none (null without a running world).
    static MainThreadManager* Instance();
    // Whether a manager exists.
    static bool IsInit();
    // Does nothing; calling it through Instance() makes the manager.
    void Init() {}

    // Queues the task unless it is queued already (null is ignored).
    void AddThread(const std::shared_ptr<MainThreadDelegate>& task);
    // Marks the task finished, then AddThread.
    void AddImmediatelyThread(const std::shared_ptr<MainThreadDelegate>& task);
    // Queues a finished task whose finish action is `handle`: it runs in the
    // next walk, once.
    void RunAction(std::function<void()> handle);
    // Removes a queued task (nothing when it is not queued).
    void RemoveThread(const std::shared_ptr<MainThreadDelegate>& task);

    // From any thread: runs `action` on the main thread at the manager's
    // next walk (work posted while there is no manager waits for one).
    static void Post(std::function<void()> action);

    // Tasks queued now.
    std::size_t Count() const;

    // Forgets the current manager and drops work posted for none (tests).
    static void Internal_Reset();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

  private:
    void Walk();
    void TakePosted();

    static inline engine::Ref<MainThreadManager> instance;

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<MainThreadDelegate>> delegeteList;
    bool walking_ = false;
    std::size_t walkPos_ = 0;  // index of the task the walk examines next
};

}  // namespace VyrGame
