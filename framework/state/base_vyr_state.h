#pragma once
// BaseVyrState: one state of a VyrStateMachine (or an action of a state).
//
// The machine drives it through the Internal_ steps: entering stores the
// machine and the entry's property, marks the state entered and runs
// OnEnterHandle (hasEntered is set after the hook and never cleared);
// updates and fixed updates run while it is controllable; exiting clears
// the mark and runs OnExitHandle. A state that is not controllable (its
// component disabled or its object inactive) ignores every step, so a state
// deactivated while current stays marked entered until it is active again
// and exited.

#include <vector>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class VyrStateMachine;

class BaseVyrState : public BaseObject {
  public:
    // The property of one entry.
    struct StateProperty {
        bool justUnlock = false;
    };

    bool IsEnter() const { return isEnter; }
    bool HasEntered() const { return hasEntered; }
    const StateProperty& EnterProperty() const { return enterProperty; }

    // Reports to the machine of the last entry that this state has finished.
    void FinishState();

    // Overridable steps, in this order.
    virtual void OnEnterHandle() {}
    virtual void OnUpdateHandle() {}
    virtual void OnFixedUpdateHandle() {}
    virtual void OnExitHandle() {}
    // Enabled and on an active object.
    virtual bool Controllable() const;
    virtual bool HasAction() const { return true; }

    // Steps run by the machine.
    void Internal_Enter(VyrStateMachine* machine, StateProperty property);
    void Internal_Execute();
    void Internal_FixedExcute();
    void Internal_Exit();

  protected:
    VyrStateMachine* CurrentStateMachine() const;

    // The same step over a list of states (missing entries skipped): enter
    // with this state's machine and property, update, fixed update, exit.
    template <class S>
    void DoStatesEnter(const std::vector<engine::Ref<S>>& list) {
        const auto copy = list;
        for (const auto& s : copy)
            if (s) s->Internal_Enter(CurrentStateMachine(), enterProperty);
    }
    template <class S>
    void DoStatesUpdate(const std::vector<engine::Ref<S>>& list) {
        const auto copy = list;
        for (const auto& s : copy)
            if (s) s->Internal_Execute();
    }
    template <class S>
    void DoStatesFixedUpdate(const std::vector<engine::Ref<S>>& list) {
        const auto copy = list;
        for (const auto& s : copy)
            if (s) s->Internal_FixedExcute();
    }
    template <class S>
    void DoStatesExit(const std::vector<engine::Ref<S>>& list) {
        const auto copy = list;
        for (const auto& s : copy)
            if (s) s->Internal_Exit();
    }

    bool isEnter = false;
    bool hasEntered = false;
    engine::Ref<VyrStateMachine> stateMachine;
    StateProperty enterProperty;
};

}  // namespace VyrGame
