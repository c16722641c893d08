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

}  // namespace engine
