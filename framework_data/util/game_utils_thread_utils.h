#pragma once
// GameUtils::ThreadUtils: one background worker that runs queued work, and
// GameUtils::IThreadLink, the interface of work objects for it.
//
// AddAction queues an action or a link and starts the worker on first use;
// the worker then lives until the process ends. The worker sleeps on a
// condition variable while nothing is queued. Each round it takes the whole
// queue out under the lock (work added meanwhile waits for the next round,
// never lost), runs every link's RunActing() in order, then every action in
// order. An exception from a piece of work is caught on the worker and
// reported on the main thread: the error "ThreadUtils: <what>" reaches the
// log at the main-thread queue's next walk (MainThreadManager::Post); the
// rest of the round still runs. Safe to call from any thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework_data/util/game_utils.h"

namespace VyrGame {

class GameUtils::IThreadLink {
  public:
    virtual ~IThreadLink() = default;
    // Runs on the worker thread.
    virtual void RunActing() = 0;
};

class GameUtils::ThreadUtils {
  public:
    static void AddAction(std::function<void()> action);
    static void AddAction(std::shared_ptr<IThreadLink> link);

    // Waits until the worker has nothing queued and nothing running, at
    // most `timeout`; true when it is idle (also when it never started).
    static bool WaitUntilIdle(std::chrono::milliseconds timeout);

  private:
    ThreadUtils() = default;
    static ThreadUtils& Get();
    void StartIfNeeded();  // with mutex_ held
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::function<void()>> Actions;
    std::vector<std::shared_ptr<IThreadLink>> ThreadLinks;
    bool started_ = false;
    bool busy_ = false;
};

}  // namespace VyrGame
