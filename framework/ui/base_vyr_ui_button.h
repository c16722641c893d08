#pragma once
// Base of the framework's own buttons, which work on any scene object with
// a collider (world sprites as well as UI). It keeps a bit mask of states
// (hover, pressed, disabled), displays the strongest one (Disabled over
// Pressed over Hover over Normal) through OnSetStateHandle, raises its
// editor-bound event lists for click, press, release and hover, and drives
// the button effects on its object.
//
// State s is bit (s - 1) modulo 32 of the mask (VyrTool's bit functions at
// position s): Hover bit 0, Pressed bit 1, Disabled bit 2, Normal bit 31
// (never read by the display rule). The mask
// starts empty and the displayed state at Normal, so the first look is the
// one authored on the object.
//
// `current` is the button whose event list runs right now: a click that
// arrives while another button's list runs is ignored. Middle and right
// pointer buttons are ignored. Each pointer handler runs the pointer-input
// base's handler first.

#include <vector>

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "engine/sched/routine.h"
#include "framework/input/vyr_ui_input.h"
#include "framework/ui/base_vyr_button_effect.h"

namespace VyrGame {

class BaseVyrUIButton : public VyrUIInput {
  public:
    enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    static inline BaseVyrUIButton* current = nullptr;

    engine::CallbackList<> onClick;
    engine::CallbackList<> onPressDown;
    engine::CallbackList<> onPressUp;
    engine::CallbackList<> onHoverIn;
    engine::CallbackList<> onHoverOut;
    // Effects driven by the button; when empty at initialisation, every
    // effect on the same object.
    std::vector<engine::Ref<BaseVyrButtonEffect>> buttonEffects;

    // Enabled, and the object has an enabled 3D collider or, failing that,
    // an enabled 2D collider; false without a collider.
    bool isEnabled() const;
    // Switches the object's 3D (else 2D) collider and resets every button on
    // the object to Normal or Disabled; without a collider only this
    // component is switched. Ignored when equal to isEnabled().
    void SetIsEnabled(bool value);

    void OnHover(bool isOver) { HoverStep(isOver, true); }
    void OnPress(bool isPressed) { PressStep(isPressed, true); }

    void AddState(State state, bool immediate = false);
    void RemoveState(State state, bool immediate = false);
    bool HasState(State state) const;
    // Clears the mask, then adds `state`.
    void ChangeState(State state, bool immediate = false);
    // Clears the mask and refreshes.
    void CleanState(bool immediate = false);
    void OnUpdateState(bool immediate, bool force = false);

    // A short press look without events or effects: Pressed at once, gone
    // 0.25 s later; a second call restarts it.
    void FakeDown();

    State displayedState() const { return mBtnState; }
    int stateMask() const { return buttonState; }

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

  protected:
    void OnEnabled() override;
    // Shows `state`; empty here.
    virtual void OnSetStateHandle(State state, bool immediate) {
        (void)state;
        (void)immediate;
    }

  private:
    static bool IsIgnoredButton(const engine::PointerEventData& e) {
        return IsRightMouse(e) || IsMiddleMouse(e);
    }
    void Init();
    void HoverStep(bool isOver, bool excuteEvent);
    void PressStep(bool isPressed, bool excuteEvent);
    void Invoke(const engine::CallbackList<>& list);
    engine::Routine FakePress();

    bool mInitDone = false;
    int buttonState = 0;
    State mBtnState = State::Normal;
    engine::RoutineHandle _fakePress;
};

}  // namespace VyrGame
