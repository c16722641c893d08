#pragma once
// Asynchronous tasks: eager coroutines (they run synchronously up to their
// first real suspension) on the main-thread scheduler.
//
//     engine::Task<void> PlayThenHide(engine::CancellationToken ct) {
//         co_await engine::Delay(0.5f, ct);          // scaled; Realtime on request
//         co_await engine::WaitUntil([&] { return ready; }, ct);
//         Hide();
//     }
//     PlayThenHide(DestroyToken()).Forget();
//
// A task can co_await the awaitables of wait.h, another Task (its result, or
// its exception rethrown), WhenAll(...), a Routine or RoutineHandle, or any
// operation with done(). When an await's token trips the await throws
// TaskCancelled, which ends the task (and any task awaiting it) silently.
// An exception that nobody observes is logged at error level as
// "Unobserved task exception: <what>": at once for a forgotten task,
// otherwise when the last Task object referring to it goes away.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/sched/cancellation.h"
#include "engine/sched/wait.h"

namespace engine {

enum class TaskStatus { Running, Succeeded, Faulted, Cancelled };

namespace detail {
void ReportUnobserved(std::exception_ptr error);

struct TaskStateBase {
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    bool observed = false;
    bool forgotten = false;
    bool reported = false;

    bool done() const { return status != TaskStatus::Running; }
    void Fail(std::exception_ptr e);
    // Called when the result is read by an awaiter or result().
    void Observe() { observed = true; }
    ~TaskStateBase();
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    bool completed = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto st = h.promise().state;  // keep the state past the frame
            h.promise().completed = true;
            std::coroutine_handle<> next = std::exchange(st->continuation, {});
            h.destroy();
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }

    template <class A>
    decltype(auto) await_transform(A&& a) {
        return TransformAwait(std::forward<A>(a));
    }

    // A frame destroyed before completing (scheduler shut down) takes the
    // task awaiting it along, so no frame is left waiting for ever.
    ~TaskPromiseBase() {
        if (!completed && state) {
            if (auto c = std::exchange(state->continuation, {})) c.destroy();
        }
    }
};
}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->status = TaskStatus::Succeeded;
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { this->state->status = TaskStatus::Succeeded; }
};

// Awaiting a task: tasks chain by continuation; routines poll (a stopped
// routine must never be resumed by a task finishing later).
template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        if (RoutineOf(h) != 0) {
            WaitRequest r;
            r.kind = WaitKind::Condition;
            auto st = state;
            r.condition = [st] { return st->done(); };
            r.handle = h;
            r.routine = RoutineOf(h);
            RegisterWait(std::move(r));
            return true;
        }
        state->continuation = h;
        return true;
    }
    T await_resume() {
        state->Observe();
        if (state->status == TaskStatus::Cancelled) throw TaskCancelled();
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
};
}  // namespace detail

template <class T>
class Task {
  public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

    bool valid() const { return state_ != nullptr; }
    bool done() const { return !state_ || state_->done(); }
    TaskStatus status() const { return state_ ? state_->status : TaskStatus::Succeeded; }
    // The value; rethrows the task's exception (TaskCancelled when
    // cancelled). Only valid when done().
    T result() const {
        detail::TaskAwaiter<T> a{state_};
        return a.await_resume();
    }
    // Nobody will observe the result: an exception is logged at once.
    void Forget() {
        if (!state_) return;
        state_->forgotten = true;
        if (state_->status == TaskStatus::Faulted && !state_->observed) {
            state_->reported = true;
            detail::ReportUnobserved(state_->error);
        }
        state_.reset();
    }

    detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

  private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(this->state);
}
}  // namespace detail

// A finished task.
inline Task<void> CompletedTask() {
    co_return;
}
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

// Completes when every task has; rethrows the first failure in list order
// (after all have ended).
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> out;
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            out.push_back(co_await t);
        } catch (const TaskCancelled&) {
            if (!first) first = std::current_exception();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return out;
}
template <class... Ts>
Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    (all.push_back([](Task<Ts> t) -> Task<void> { (void)co_await t; }(std::move(tasks))), ...);
    co_await WhenAll(std::move(all));
}

}  // namespace engine
