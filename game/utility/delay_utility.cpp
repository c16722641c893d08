/*
 * Runs an action now or after a wait. Run settles the immediate and the driverless case itself and
 * hands the rest to the driver as a DelayRoutine, which Stop ends through that same driver.
 */
#include "game/utility/delay_utility.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

namespace {

// The action and delay are copied into the routine's frame.
engine::Routine DelayRoutine(float delayTime, std::function<void()> act) {
    if (delayTime > 0.0f) co_await engine::WaitSeconds(delayTime);
    if (act) act();
}

}  // namespace

engine::RoutineHandle DelayUtility::Run(float delayTime, std::function<void()> act) {
    // Tested before the driver is looked up, so an action due at once also works without one.
    if (delayTime <= 0.0f) {
        if (act) act();
        // The empty handle means nothing is pending, and Stop accepts it.
        return {};
    }
    auto* driver = VyrGame::Visitor::Driver();
    if (driver == nullptr) {
        engine::Log::Error("DelayUtility.Run: no driver, the delayed action is dropped");
        return {};
    }
    return driver->StartOneRoutine(DelayRoutine(delayTime, std::move(act)));
}

void DelayUtility::Stop(const engine::RoutineHandle& routine) {
    auto* driver = VyrGame::Visitor::Driver();
    if (driver != nullptr && routine) driver->StopOneRoutine(routine);
}

}  // namespace Brinmor4
