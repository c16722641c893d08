#pragma once
// Widget: the base of interactive UI controls (Button, Toggle, Slider,
// Dropdown). It tracks the pointer (hovered, pressed) and derives a state,
// and with the colour-tint transition multiplies its target graphic by the
// state's colour.
//
//   interactable     the widget's own switch
//   IsInteractable() interactable, enabled and active, and no CanvasGroup
//                    above it with interactable false
// The state is Disabled when not interactable, else Pressed while a press
// that began on it is held, else Highlighted while hovered, else Selected
// when it is the selected object, else Normal. The tint is applied at once
// (no fade) when the state changes and each frame.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Graphic;

enum class WidgetState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class WidgetTransition { None = 0, ColorTint = 1 };

struct ColorTint {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    const Color& For(WidgetState s) const;
};

class Widget : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public SelectHandler,
               public DeselectHandler {
  public:
    Widget();
    ~Widget() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool IsInteractable() const;

    WidgetTransition transition() const { return transition_; }
    void SetTransition(WidgetTransition t) { transition_ = t; }
    const ColorTint& colors() const { return colors_; }
    void SetColors(const ColorTint& c) { colors_ = c; }
    // The graphic tinted by the state (defaults to a Graphic on the same
    // object when unset at wake-up).
    const Ref<Graphic>& targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(const Ref<Graphic>& g) { targetGraphic_ = g; }

    WidgetState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Pointer bookkeeping, called by the event handlers (and tests).
    void NotePointerEnter();
    void NotePointerExit();
    void NotePointerDown();
    void NotePointerUp();
    // Selection (set by the event system's selected object).
    void NoteSelected(bool selected);

    // Re-applies the tint for the current state.
    void ApplyTint();

    // Event handlers: pointer bookkeeping for the left button.
    void HandlePointerEnter(PointerEventData& e) override;
    void HandlePointerExit(PointerEventData& e) override;
    void HandlePointerDown(PointerEventData& e) override;
    void HandlePointerUp(PointerEventData& e) override;
    void HandleSelect(UiEventData& e) override;
    void HandleDeselect(UiEventData& e) override;

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    virtual void OnStateChanged(WidgetState state) { (void)state; }

  private:
    bool interactable_ = true;
    WidgetTransition transition_ = WidgetTransition::ColorTint;
    ColorTint colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    WidgetState lastState_ = WidgetState::Normal;
    mutable CanvasGroupChain groups_;
};

}  // namespace engine
