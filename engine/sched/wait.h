#pragma once
// Awaitables shared by frame routines (routine.h) and tasks (task.h), and the
// wait records the scheduler keeps. Every wait is resumed by the scheduler at
// frame step 6 (end-of-frame waits at step 8), in registration order.
//
// Time base: a timed wait begun in frame N counts the deltas of frames N+1,
// N+2, ... and falls due in the first frame where they reach its length, so
// a wait of 0 falls due at the next step 6.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/sched/cancellation.h"

namespace engine {

enum class WaitKind {
    NextFrame,      // the step 6 of the next frame
    EndOfFrame,     // step 8 of this frame (or the next, from inside step 8)
    ScaledSeconds,  // scaled time
    RealSeconds,    // unscaled time
    Condition,      // checked at each step 6 until true
    Cancelled,      // resumes normally when the token trips
};

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::coroutine_handle<> handle;
    std::uint64_t routine = 0;  // owning routine, 0 for tasks
    CancellationToken token;    // a trip resumes the wait with *cancelled = true
    bool* cancelled = nullptr;
};

namespace detail {
// Base of the promise types that need to tell the scheduler which routine
// suspends.
struct SchedPromiseBase {
    std::uint64_t routineId = 0;
};

std::uint64_t RegisterWait(WaitRequest request);

template <class P>
std::uint64_t RoutineOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<SchedPromiseBase, P>) {
        return h.promise().routineId;
    } else {
        (void)h;
        return 0;
    }
}

// The awaiter behind NextFrame, Delay, WaitUntil, ...
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    CancellationToken token;
    bool cancelled = false;

    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        // Tasks find an already true condition at once; routines always wait
        // for the next step 6, so a routine polling in a loop cannot spin.
        if (kind == WaitKind::Condition && RoutineOf(h) == 0 && condition()) return false;
        WaitRequest r;
        r.kind = kind;
        r.seconds = seconds;
        r.condition = condition;
        r.handle = h;
        r.routine = RoutineOf(h);
        r.token = token;
        r.cancelled = &cancelled;
        RegisterWait(std::move(r));
        return true;
    }
    void await_resume() const {
        if (cancelled || (kind != WaitKind::Cancelled && token.IsCancellationRequested()))
            throw TaskCancelled();
    }
};
}  // namespace detail

// Awaitables. A token makes the wait end with TaskCancelled when it trips.
inline detail::WaitAwaiter NextFrame(CancellationToken token = {}) {
    return {WaitKind::NextFrame, 0.0, {}, std::move(token)};
}
inline detail::WaitAwaiter EndOfFrame(CancellationToken token = {}) {
    return {WaitKind::EndOfFrame, 0.0, {}, std::move(token)};
}
enum class DelayType { Scaled, Realtime };
// Seconds of scaled time (or real time with DelayType::Realtime). Under a
// time scale of 0 a scaled delay does not advance.
detail::WaitAwaiter Delay(float seconds, CancellationToken token = {});
detail::WaitAwaiter Delay(float seconds, DelayType type, CancellationToken token = {});
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return Delay(seconds, DelayType::Scaled);
}
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return Delay(seconds, DelayType::Realtime);
}
// Until the predicate is true (checked at each step 6).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred, CancellationToken token = {}) {
    return {WaitKind::Condition, 0.0, std::move(pred), std::move(token)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred, CancellationToken token = {}) {
    return {WaitKind::Condition, 0.0, [p = std::move(pred)] { return !p(); }, std::move(token)};
}
// Completes normally when the token trips ("until the owner is destroyed").
inline detail::WaitAwaiter UntilCancelled(CancellationToken token) {
    return {WaitKind::Cancelled, 0.0, {}, std::move(token)};
}

// An operation is anything with a done() test (resource loads, tweens, web
// requests). Routines and tasks can co_await it directly: the await
// finishes at the first step 6 where done() is true.
template <class T>
concept Operation = requires(const T& op) {
    { op.done() } -> std::convertible_to<bool>;
};

namespace detail {
template <class A>
concept DirectAwaiter = requires(A a) {
    a.await_ready();
};
template <class A>
concept MemberCoAwait = requires(A&& a) {
    std::forward<A>(a).operator co_await();
};

template <class T>
struct PointerLike : std::false_type {};
template <class T>
struct PointerLike<T*> : std::true_type {
    using element = T;
};
template <class T>
struct PointerLike<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

template <class T>
concept OperationPointer = PointerLike<std::remove_cvref_t<T>>::value &&
    Operation<typename PointerLike<std::remove_cvref_t<T>>::element>;

// Used by the promise types' await_transform.
template <class A>
decltype(auto) TransformAwait(A&& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (DirectAwaiter<D> || MemberCoAwait<A>) {
        return std::forward<A>(a);
    } else if constexpr (Operation<D>) {
        if constexpr (std::is_lvalue_reference_v<A>) {
            const D* op = &a;
            return WaitAwaiter{WaitKind::Condition, 0.0, [op] { return static_cast<bool>(op->done()); }, {}};
        } else {
            auto held = std::make_shared<D>(std::forward<A>(a));
            return WaitAwaiter{
                WaitKind::Condition, 0.0, [held] { return static_cast<bool>(held->done()); }, {}};
        }
    } else if constexpr (OperationPointer<A>) {
        auto p = a;  // copies the pointer (keeps a shared_ptr alive)
        return WaitAwaiter{
            WaitKind::Condition, 0.0, [p] { return p == nullptr || static_cast<bool>(p->done()); }, {}};
    } else {
        static_assert(DirectAwaiter<D>, "not awaitable: needs await_ready, operator co_await or done()");
        return std::forward<A>(a);
    }
}
}  // namespace detail

}  // namespace engine
