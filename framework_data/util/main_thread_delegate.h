#pragma once
// MainThreadDelegate: one piece of work for the main-thread queue
// (MainThreadManager). It waits in the queue until `isFinish` is set, then
// the queue runs it once and drops it. `isFinish` is the one value another
// thread may set while the task is queued.

#include <atomic>
#include <functional>
#include <utility>

namespace VyrGame {

class MainThreadDelegate {
  public:
    explicit MainThreadDelegate(std::function<void()> finish) : finishHandle(std::move(finish)) {}
    MainThreadDelegate(const MainThreadDelegate&) = delete;
    MainThreadDelegate& operator=(const MainThreadDelegate&) = delete;

    std::atomic<bool> isFinish{false};

    // Takes the finish action, clears it, then calls it when there was one,
    // so it runs at most once. Main thread.
    void Finished() {
        std::function<void()> handle = std::move(finishHandle);
        finishHandle = nullptr;
        if (handle) handle();
    }

  private:
    std::function<void()> finishHandle;
};

}  // namespace VyrGame
