#pragma once
// Runs an action after a delay of scaled game time, as a routine on the
// persistent driver, so the wait survives scene loads. A delay of 0 (or
// less) runs the action at once, before Run returns; nothing runs while the
// game time is frozen. Without a driver a delayed action cannot run: it is
// dropped with an error line.

#include <functional>

#include "engine/sched/routine.h"

namespace Brinmor4 {

class DelayUtility {
  public:
    static engine::RoutineHandle Run(float delayTime, std::function<void()> act);
    // Stops a routine started by Run; an empty handle does nothing.
    static void Stop(const engine::RoutineHandle& routine);
};

}  // namespace Brinmor4
