#include "engine/sched/cancellation.h"

#include <algorithm>

namespace engine {

CancellationToken::CallbackId CancellationToken::Register(std::function<void()> fn) const {
    if (!state_) return 0;
    if (state_->cancelled) {
        fn();
        return 0;
    }
    CallbackId id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancellationToken::Unregister(CallbackId id) const {
    if (!state_ || id == 0) return;
    auto& cbs = state_->callbacks;
    cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](const auto& p) { return p.first == id; }),
              cbs.end());
}

CancellationToken CancellationSource::token() {
    if (!state_) state_ = std::make_shared<detail::CancelState>();
    return CancellationToken(state_);
}

void CancellationSource::Cancel() {
    if (!state_) {
        state_ = std::make_shared<detail::CancelState>();
    }
    if (state_->cancelled) return;
    state_->cancelled = true;
    // Callbacks may unregister others or register new ones (which then run
    // at once), so run them one by one from the front.
    auto keep = state_;
    while (!keep->callbacks.empty()) {
        auto cb = std::move(keep->callbacks.front());
        keep->callbacks.erase(keep->callbacks.begin());
        cb.second();
    }
}

}  // namespace engine
