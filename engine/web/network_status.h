#pragma once
// Whether the network counts as reachable. The engine never probes: the
// answer is "reachable" unless a test (or a debug tool) says the machine is
// offline. Callers that must not send anything while offline read this
// first; the web client itself does not consult it.

namespace engine {

class NetworkStatus {
public:
    static bool IsReachable();
    static void SetOffline(bool offline);
};

// Marks the network offline for the lifetime of the object (tests).
class ScopedOffline {
public:
    ScopedOffline();
    ~ScopedOffline();
    ScopedOffline(const ScopedOffline&) = delete;
    ScopedOffline& operator=(const ScopedOffline&) = delete;

private:
    bool wasReachable_;
};

}  // namespace engine
