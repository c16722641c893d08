/*
 * Settles the states of failed tasks, reports errors that nobody read, and awaits a list of void
 * tasks.
 */
#include "engine/sched/task.h"

#include "engine/core/guarded.h"

namespace engine {

namespace detail {

void ReportUnobserved(std::exception_ptr error) {
    LogException("Unobserved task exception", error);
}

void TaskStateBase::Fail(std::exception_ptr e) {
    // Rethrowing is how the stored type is found; a cancellation leaves error empty, so neither
    // Fail nor the destructor logs it.
    try {
        std::rethrow_exception(e);
    } catch (const TaskCancelled&) {
        status = TaskStatus::Cancelled;
        return;
    } catch (...) {
    }
    status = TaskStatus::Faulted;
    error = e;
    if (forgotten && !observed && !reported) {
        reported = true;
        ReportUnobserved(error);
    }
}

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed && !reported) {
        reported = true;
        ReportUnobserved(error);
    }
}

}  // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    // Awaiting in turn costs no extra time, because the tasks are already running.
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
