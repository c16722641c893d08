#pragma once
// Base of the tweened button feedbacks (scale, offset, rotation). An effect
// hears the UI event system's pointer enter, exit, down and up on its own
// object, and the button on the same object drives it too (so it hears
// each pointer event twice, once from each). Everything acts only while the
// effect component is enabled.

#include "engine/core/component.h"
#include "engine/input/event_handlers.h"

namespace VyrGame {

class BaseVyrButtonEffect : public engine::Component,
                            public engine::PointerEnterHandler,
                            public engine::PointerExitHandler,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
  public:
    // Called by the button.
    void OnPress(bool isPressed, bool isHover);
    void OnHover(bool isOver);

    void HandlePointerEnter(engine::PointerEventData& e) override { OnPointerEnter(e); }
    void HandlePointerExit(engine::PointerEventData& e) override { OnPointerExit(e); }
    void HandlePointerDown(engine::PointerEventData& e) override { OnPointerDown(e); }
    void HandlePointerUp(engine::PointerEventData& e) override { OnPointerUp(e); }

  protected:
    // What an effect shows: its rest value, its hover value or its pressed
    // value.
    enum class Look { Rest, Hover, Pressed };
    // The press handler's choice: pressed, else hover while hovering, else rest.
    static Look PressLook(bool isPressed, bool isHover) {
        return isPressed ? Look::Pressed : (isHover ? Look::Hover : Look::Rest);
    }
    static Look HoverLook(bool isOver) { return isOver ? Look::Hover : Look::Rest; }

    // enter -> hover on, exit -> hover off, down -> pressed (hovering),
    // up -> released (hovering).
    virtual void OnPointerEnter(engine::PointerEventData& e);
    virtual void OnPointerExit(engine::PointerEventData& e);
    virtual void OnPointerDown(engine::PointerEventData& e);
    virtual void OnPointerUp(engine::PointerEventData& e);
    virtual void OnPressHandle(bool isPressed, bool isHover) {
        (void)isPressed;
        (void)isHover;
    }
    virtual void OnHoverHandle(bool isOver) { (void)isOver; }
};

}  // namespace VyrGame
