#pragma once
// The persistent per-frame driver. Objects that are not scene components
// (managers, flows, save stores, tasks, loaders) register parameterless
// delegates for the per-frame, late and fixed updates, and run frame
// routines here. The driver is one component on a scene object named
// "_DriverManager_" that survives scene loads; Instance() makes it on first
// use (none outside play mode and, for good, once it has been destroyed).
//
// Each list is an immutable value: a frame runs the list stored when its run
// began, so a delegate may add or remove delegates (itself included) and the
// change takes effect from the next frame. A delegate that throws is logged
// and ends that list's run for the frame; the next frame runs the whole list
// again.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/sched/routine.h"

namespace VyrGame {

class DriverManager : public engine::Component {
  public:
    using Handle = engine::Delegate<>;

    static DriverManager* Instance();

    void AddFrameUpdate(Handle handle) { updateHandle.Add(std::move(handle)); }
    void RemoveFrameUpdate(const Handle& handle) { updateHandle.Remove(handle); }
    // The late list runs after every component's late update of the frame.
    void AddLateUpdate(Handle handle) { lateUpdateHandle.Add(std::move(handle)); }
    void RemoveLateUpdate(const Handle& handle) { lateUpdateHandle.Remove(handle); }
    void AddFixedUpdate(Handle handle) { fixedUpdateHandle.Add(std::move(handle)); }
    void RemoveFixedUpdate(const Handle& handle) { fixedUpdateHandle.Remove(handle); }

    std::size_t FrameUpdateCount() const { return updateHandle.Size(); }
    std::size_t LateUpdateCount() const { return lateUpdateHandle.Size(); }
    std::size_t FixedUpdateCount() const { return fixedUpdateHandle.Size(); }

    // Starts a frame routine on the driver (its first step runs at once) and
    // returns its handle; an empty routine starts nothing and returns an
    // empty handle. Routines here survive scene loads.
    engine::RoutineHandle StartOneRoutine(engine::Routine routine);
    // Stops a routine started here; an empty or finished handle is ignored.
    void StopOneRoutine(const engine::RoutineHandle& handle);

    // Forgets the current driver and the destroyed mark, so that a fresh
    // world (a test) gets a driver of its own.
    static void Internal_Reset();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroyed() override;

  private:
    static void Adopt(DriverManager& driver);
    void RunLateList();

    int lateHook_ = -1;  // frame-loop hook after the late updates

    static inline engine::Ref<DriverManager> m_instance;
    static inline bool isDestroy = false;

    engine::DelegateList<> updateHandle;
    engine::DelegateList<> lateUpdateHandle;
    engine::DelegateList<> fixedUpdateHandle;
};

}  // namespace VyrGame
