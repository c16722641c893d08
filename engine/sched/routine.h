#pragma once
// Frame routines: coroutines stepped by the scheduler on the main thread.
//
//     engine::Routine Blink() {
//         for (;;) {
//             Flip();
//             co_await engine::WaitSeconds(0.5f);   // scaled time
//         }
//     }
//     handle_ = StartRoutine(Blink());              // from a Component
//
// A routine can co_await: NextFrame(), EndOfFrame(), WaitSeconds(s),
// WaitRealSeconds(s), WaitUntil(pred), WaitWhile(pred), another Routine
// (runs nested: its first step at once, the caller resumes when it ends), a
// RoutineHandle (waits for that routine to end), a Task, or any operation
// with done(). Creating a Routine does not run it; StartRoutine runs the
// first step synchronously. An exception ends the routine and is logged
// "<TypeName>.Routine: <what>" (owner's type).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/sched/wait.h"

namespace engine {

class Routine;

// Identifies a started routine; empty when the start was refused.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    explicit operator bool() const { return id_ != 0; }
    std::uint64_t id() const { return id_; }
    // True while the routine has not ended or been stopped.
    bool running() const;
    bool operator==(const RoutineHandle&) const = default;

    // Waits (from another routine or task) until this routine ends.
    detail::WaitAwaiter operator co_await() const;

  private:
    std::uint64_t id_ = 0;
};

namespace detail {
struct RoutinePromise : SchedPromiseBase {
    std::coroutine_handle<> continuation;  // parent when nested
    std::exception_ptr error;
    bool finished = false;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
            h.promise().finished = true;
            if (h.promise().continuation) return h.promise().continuation;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class A>
    decltype(auto) await_transform(A&& a) {
        return TransformAwait(std::forward<A>(a));
    }
};
}  // namespace detail

class Routine {
  public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    // Gives the frame to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }

    // co_await on a Routine runs it nested in the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            child.promise().continuation = parent;
            child.promise().routineId = detail::RoutineOf(parent);
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{h_}; }
    NestedAwaiter operator co_await() && { return NestedAwaiter{h_}; }

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

}  // namespace engine
