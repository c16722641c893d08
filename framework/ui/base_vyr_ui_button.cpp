/*
 * Turns pointer events into button states, effect feedback and callback lists. A pointer handler
 * filters the event, makes sure Init has run, then goes through HoverStep or PressStep, which
 * inform the effects, change the state bits and run the callbacks, in that order. The bits in
 * buttonState can be combined, while mBtnState holds the one look last shown; OnUpdateState
 * derives the second from the first and calls the look hook when it changes.
 */
#include "framework/ui/base_vyr_ui_button.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/reflect/type_registry.h"
#include "engine/sched/wait.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::BaseVyrUIButton::State, "VyrGame.BaseVyrUIButton.State") {
    t.Value("Normal", VyrGame::BaseVyrUIButton::State::Normal);
    t.Value("Hover", VyrGame::BaseVyrUIButton::State::Hover);
    t.Value("Pressed", VyrGame::BaseVyrUIButton::State::Pressed);
    t.Value("Disabled", VyrGame::BaseVyrUIButton::State::Disabled);
}

ENGINE_REFLECT(VyrGame::BaseVyrUIButton, "VyrGame.BaseVyrUIButton") {
    t.Base<VyrGame::VyrUIInput>();
    t.Field("onClick", &VyrGame::BaseVyrUIButton::onClick);
    t.Field("onPressDown", &VyrGame::BaseVyrUIButton::onPressDown);
    t.Field("onPressUp", &VyrGame::BaseVyrUIButton::onPressUp);
    t.Field("onHoverIn", &VyrGame::BaseVyrUIButton::onHoverIn);
    t.Field("onHoverOut", &VyrGame::BaseVyrUIButton::onHoverOut);
    t.Field("buttonEffects", &VyrGame::BaseVyrUIButton::buttonEffects);
    t.Method("FakeDown", &VyrGame::BaseVyrUIButton::FakeDown);
}

namespace VyrGame {

bool BaseVyrUIButton::isEnabled() const {
    if (!enabled()) return false;
    // A 3D collider decides alone when present, even if a 2D one exists too. With neither, the
    // button counts as not enabled.
    if (auto* c3 = GetComponent<engine::Collider3D>()) return c3->enabled();
    if (auto* c2 = GetComponent<engine::Collider2D>()) return c2->enabled();
    return false;
}

void BaseVyrUIButton::SetIsEnabled(bool value) {
    if (value == isEnabled()) return;
    engine::Component* collider = GetComponent<engine::Collider3D>();
    if (collider == nullptr) collider = GetComponent<engine::Collider2D>();
    if (collider == nullptr) {
        SetEnabled(value);
        return;
    }
    collider->SetEnabled(value);
    // Buttons on the same object share the collider, so each of them is reset. Zeroing the bits
    // also drops a hover or press left from before the switch.
    for (BaseVyrUIButton* button : GetComponents<BaseVyrUIButton>()) {
        button->buttonState = 0;
        button->AddState(value ? State::Normal : State::Disabled, false);
    }
}

bool BaseVyrUIButton::HasState(State state) const {
    return VyrTool::BitCheck(buttonState, static_cast<int>(state));
}

void BaseVyrUIButton::AddState(State state, bool immediate) {
    if (HasState(state)) return;
    buttonState = VyrTool::BitAdd(buttonState, static_cast<int>(state));
    OnUpdateState(immediate);
}

void BaseVyrUIButton::RemoveState(State state, bool immediate) {
    if (!HasState(state)) return;
    buttonState = VyrTool::BitDel(buttonState, static_cast<int>(state));
    OnUpdateState(immediate);
}

void BaseVyrUIButton::ChangeState(State state, bool immediate) {
    // Cleared without an update, so the look goes straight from the old state to the new one
    // instead of passing through Normal.
    buttonState = 0;
    AddState(state, immediate);
}

void BaseVyrUIButton::CleanState(bool immediate) {
    buttonState = 0;
    OnUpdateState(immediate);
}

// Disabled beats Pressed, and Pressed beats Hover. With Hover and Pressed both set, Pressed shows;
// removing it falls back to Hover. An unchanged look is not sent again unless force is set.
void BaseVyrUIButton::OnUpdateState(bool immediate, bool force) {
    State show = State::Normal;
    if (HasState(State::Disabled)) {
        show = State::Disabled;
    } else if (HasState(State::Pressed)) {
        show = State::Pressed;
    } else if (HasState(State::Hover)) {
        show = State::Hover;
    }
    if (show == mBtnState && !force) return;
    mBtnState = show;
    OnSetStateHandle(show, immediate);
}

void BaseVyrUIButton::Init() {
    if (mInitDone) return;
    mInitDone = true;
    // A list filled in beforehand is kept as it is; only an empty one is filled from the effects
    // on this object.
    if (buttonEffects.empty()) {
        for (BaseVyrButtonEffect* effect : GetComponents<BaseVyrButtonEffect>())
            buttonEffects.emplace_back(effect);
    }
}

void BaseVyrUIButton::OnEnabled() {
    BaseObject::OnEnabled();
    Init();
    if (isEnabled()) {
        OnUpdateState(true);
    } else {
        // Covers a component that is enabled while its collider is off or absent.
        AddState(State::Disabled, true);
    }
}

void BaseVyrUIButton::Invoke(const engine::CallbackList<>& list) {
    // Saved and put back, so a callback that invokes another list does not leave current cleared
    // for the outer one.
    BaseVyrUIButton* previous = current;
    current = this;
    list.Invoke();
    current = previous;
}

void BaseVyrUIButton::HoverStep(bool isOver, bool excuteEvent) {
    if (!isEnabled()) return;
    for (const auto& effect : buttonEffects)
        if (effect) effect->OnHover(isOver);
    if (isOver) {
        AddState(State::Hover, false);
    } else {
        RemoveState(State::Hover, false);
    }
    if (excuteEvent) Invoke(isOver ? onHoverIn : onHoverOut);
}

void BaseVyrUIButton::PressStep(bool isPressed, bool excuteEvent) {
    if (!isEnabled()) return;
    // Read before the state changes and passed on, so an effect can choose between its hover and
    // rest values on release.
    bool hovering = HasState(State::Hover);
    for (const auto& effect : buttonEffects)
        if (effect) effect->OnPress(isPressed, hovering);
    if (isPressed) {
        AddState(State::Pressed, false);
    } else {
        RemoveState(State::Pressed, false);
    }
    if (excuteEvent) Invoke(isPressed ? onPressDown : onPressUp);
}

void BaseVyrUIButton::OnPointerEnter(engine::PointerEventData& e) {
    VyrUIInput::OnPointerEnter(e);
    if (IsIgnoredButton(e)) return;
    Init();
    HoverStep(true, true);
}

void BaseVyrUIButton::OnPointerExit(engine::PointerEventData& e) {
    VyrUIInput::OnPointerExit(e);
    if (IsIgnoredButton(e)) return;
    Init();
    HoverStep(false, true);
}

void BaseVyrUIButton::OnPointerDown(engine::PointerEventData& e) {
    VyrUIInput::OnPointerDown(e);
    if (IsIgnoredButton(e)) return;
    Init();
    PressStep(true, true);
}

void BaseVyrUIButton::OnPointerUp(engine::PointerEventData& e) {
    VyrUIInput::OnPointerUp(e);
    if (IsIgnoredButton(e)) return;
    Init();
    PressStep(false, true);
}

void BaseVyrUIButton::OnPointerClick(engine::PointerEventData& e) {
    VyrUIInput::OnPointerClick(e);
    // Invoke sets current while a list runs, so a click arriving in that time is dropped.
    if (current != nullptr || !isEnabled() || IsIgnoredButton(e)) return;
    Init();
    Invoke(onClick);
}

void BaseVyrUIButton::FakeDown() {
    // Tests only the component, not the collider, so the call still runs with the collider off;
    // the Disabled state then keeps its priority in the look.
    if (!enabled()) return;
    Init();
    // Restarts the press: a second call at 0.1 s moves the release from 0.25 s to 0.35 s.
    StopRoutine(_fakePress);
    _fakePress = StartRoutine(FakePress());
}

engine::Routine BaseVyrUIButton::FakePress() {
    // Changes the state alone; effects and press callbacks are not run.
    AddState(State::Pressed, true);
    co_await engine::WaitSeconds(0.25f);
    RemoveState(State::Pressed, true);
}

}  // namespace VyrGame
