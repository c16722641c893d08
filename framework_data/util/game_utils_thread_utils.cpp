/*
 * Work is queued under one mutex and carried out on a single detached thread. Both AddAction
 * overloads append to a list, start the thread if needed and wake it; Run then swaps the lists out
 * and executes them with the mutex released, so queued work may itself queue more. WaitUntilIdle
 * watches the same lists plus busy_, which covers work already taken out.
 */
#include "framework_data/util/game_utils_thread_utils.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "framework_data/util/main_thread_manager.h"

namespace VyrGame {

namespace {

void ReportOnMainThread(const std::string& what) {
    // Captures a copy of the text, because the string behind the reference is gone once the catch
    // block ends, before the posted call runs.
    MainThreadManager::Post([what] { engine::Log::Error("ThreadUtils: " + what); });
}

template <class F>
void RunCaught(F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        ReportOnMainThread(e.what());
    } catch (...) {
        ReportOnMainThread("unknown exception");
    }
}

}  // namespace

GameUtils::ThreadUtils& GameUtils::ThreadUtils::Get() {
    // Never destroyed: the worker runs until the process ends and must not
    // find its lists gone during static destruction.
    static ThreadUtils* instance = new ThreadUtils();
    return *instance;
}

void GameUtils::ThreadUtils::AddAction(std::function<void()> action) {
    ThreadUtils& self = Get();
    {
        std::lock_guard lock(self.mutex_);
        self.Actions.push_back(std::move(action));
        // Called inside the lock so that two threads queueing at once can't both see started_ as
        // false and start two workers.
        self.StartIfNeeded();
    }
    self.wake_.notify_one();
}

void GameUtils::ThreadUtils::AddAction(std::shared_ptr<IThreadLink> link) {
    ThreadUtils& self = Get();
    {
        std::lock_guard lock(self.mutex_);
        self.ThreadLinks.push_back(std::move(link));
        self.StartIfNeeded();
    }
    self.wake_.notify_one();
}

void GameUtils::ThreadUtils::StartIfNeeded() {
    if (started_) return;
    started_ = true;
    std::thread([this] { Run(); }).detach();
}

bool GameUtils::ThreadUtils::WaitUntilIdle(std::chrono::milliseconds timeout) {
    ThreadUtils& self = Get();
    std::unique_lock lock(self.mutex_);
    // A piece of work that calls this on the worker keeps busy_ true itself, so it waits out the
    // whole timeout and gets false.
    return self.idle_.wait_for(lock, timeout,
                               [&] { return !self.busy_ && self.Actions.empty() && self.ThreadLinks.empty(); });
}

void GameUtils::ThreadUtils::Run() {
    for (;;) {
        std::vector<std::shared_ptr<IThreadLink>> links;
        std::vector<std::function<void()>> actions;
        {
            std::unique_lock lock(mutex_);
            busy_ = false;
            idle_.notify_all();
            wake_.wait(lock, [&] { return !Actions.empty() || !ThreadLinks.empty(); });
            // These locals die at the end of the round, before busy_ is cleared, so idle also
            // means the finished work objects were released.
            links.swap(ThreadLinks);
            actions.swap(Actions);
            busy_ = true;
        }
        for (const auto& link : links)
            if (link) RunCaught([&] { link->RunActing(); });
        for (const auto& action : actions)
            if (action) RunCaught(action);
    }
}

}  // namespace VyrGame
