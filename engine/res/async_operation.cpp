/*
 * Holds callbacks until Complete() marks the operation done, then runs them in the order they were
 * added; callbacks added later run at once.
 */
#include "engine/res/async_operation.h"

#include <algorithm>

#include "engine/core/guarded.h"

namespace engine {

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnDone(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        RunGuarded("AsyncOperation.OnDone", [&] { callback(*this); });
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
    if (done_ || !(progress >= 0.0f)) return;  // NaN and negatives are ignored
    progress_ = std::min(progress, 1.0f);
}

void AsyncOperation::Complete(std::string error) {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    error_ = std::move(error);
    // The list is emptied before the loop, and done_ is already true, so a callback that calls
    // OnDone runs immediately instead of growing the list.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        RunGuarded("AsyncOperation.OnDone", [&] { callback(*this); });
    }
}

}  // namespace engine
