#include "engine/core/delegate.h"

#include <atomic>

namespace engine {

DelegateToken DelegateToken::New() {
    // Atomic only so that a token made off the main thread is still unique.
    static std::atomic<std::uint64_t> next{1};
    return DelegateToken(next.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace engine
