#pragma once
// Runs engine callbacks (hooks, routine steps, delegate lists) so that an
// exception is logged "<where>: <what>" at error level and the caller goes on.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Logs "<where>: <what>" (or "<where>: unknown exception") at error level.
void LogException(std::string_view where, std::exception_ptr error);

// Calls f(); returns false when it threw (after logging).
template <class F>
bool RunGuarded(std::string_view where, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        LogException(where, std::current_exception());
        return false;
    }
}

// Runs the handlers a delegate list holds now (engine::DelegateList or any
// list with the same Get/Run pair) inside one RunGuarded: a throwing handler
// ends the run and is logged, and the caller goes on. Nothing for an empty
// list.
template <class List, class... Args>
void RaiseGuarded(const List& list, std::string_view where, const Args&... args) {
    auto snapshot = list.Get();
    if (!snapshot) return;
    RunGuarded(where, [&] { List::Run(snapshot, args...); });
}

// Calls a delegate guarded, when it is set.
template <class D, class... Args>
void CallGuarded(const D& callback, std::string_view where, const Args&... args) {
    if (!callback) return;
    RunGuarded(where, [&] { callback(args...); });
}

}  // namespace engine
