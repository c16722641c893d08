#pragma once
// Cancellation for asynchronous tasks. A CancellationSource trips its tokens
// once; an await given a tripped token ends by throwing TaskCancelled, which
// ends the task silently (Forget and unobserved-task reporting ignore it).
// Components hand out a token that trips when they are destroyed (never on
// disable): Component::DestroyToken().

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Thrown from an await whose token tripped; ends the task without a log.
class TaskCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "task cancelled"; }
};

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

class CancellationToken {
  public:
    using CallbackId = std::uint64_t;

    // A token that never trips.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCancelled() const { return state_ != nullptr; }
    void ThrowIfCancelled() const {
        if (IsCancellationRequested()) throw TaskCancelled();
    }
    // Runs fn when the token trips (at once, returning 0, if it already has).
    CallbackId Register(std::function<void()> fn) const;
    void Unregister(CallbackId id) const;

  private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
  public:
    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    CancellationSource(CancellationSource&&) = default;
    CancellationSource& operator=(CancellationSource&&) = default;

    CancellationToken token();
    // Trips every token once; callbacks run in registration order.
    void Cancel();
    bool cancelled() const { return state_ && state_->cancelled; }

  private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
