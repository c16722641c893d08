/*
 * Keeps one process-wide atomic flag, and a scope object that sets it and puts back the value it
 * found, so nested scopes unwind in order.
 */
#include "engine/web/network_status.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> g_offline{false};
}

bool NetworkStatus::IsReachable() { return !g_offline.load(std::memory_order_relaxed); }

void NetworkStatus::SetOffline(bool offline) { g_offline.store(offline, std::memory_order_relaxed); }

ScopedOffline::ScopedOffline() : wasReachable_(NetworkStatus::IsReachable()) { NetworkStatus::SetOffline(true); }

ScopedOffline::~ScopedOffline() { NetworkStatus::SetOffline(!wasReachable_); }

}  // namespace engine
