/*
 * Answers whether a handle's routine still runs by asking the current world's scheduler, and turns
 * awaiting a handle into polling that answer.
 */
#include "engine/sched/routine.h"

#include "engine/core/world.h"
#include "engine/sched/scheduler.h"

namespace engine {

bool RoutineHandle::running() const {
    if (id_ == 0) return false;
    World* w = World::Current();
    return w != nullptr && w->scheduler().IsRunning(*this);
}

detail::WaitAwaiter RoutineHandle::operator co_await() const {
    // Captured by value, so the condition does not depend on this handle's lifetime.
    RoutineHandle self = *this;
    return detail::WaitAwaiter{WaitKind::Condition, 0.0, [self] { return !self.running(); }, {}};
}

}  // namespace engine
