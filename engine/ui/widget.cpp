/*
 * Reduces a control's switches and pointer history to one state and colours a graphic by it. The
 * pointer, selection and interactable setters store a flag and then call ApplyTint, which derives
 * the state anew, reports a change through OnStateChanged and sets the tint. OnUpdate repeats that
 * each frame, which catches changes made elsewhere, such as a CanvasGroup above being switched.
 */
#include "engine/ui/widget.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

const Color& ColorTint::For(WidgetState s) const {
    switch (s) {
        case WidgetState::Normal:
            return normalColor;
        case WidgetState::Highlighted:
            return highlightedColor;
        case WidgetState::Pressed:
            return pressedColor;
        case WidgetState::Selected:
            return selectedColor;
        case WidgetState::Disabled:
            return disabledColor;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return normalColor;
}

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::SetInteractable(bool v) {
    interactable_ = v;
    ApplyTint();
}

bool Widget::IsInteractable() const {
    // The groups are asked last, so a widget that is off itself skips that query.
    return interactable_ && isActiveAndEnabled() && groups_.AllowsInteraction(sceneObject());
}

WidgetState Widget::currentState() const {
    if (!IsInteractable()) return WidgetState::Disabled;
    // The order of tests is the priority: a selected widget that is hovered shows Highlighted, and
    // a press keeps Pressed even after the pointer has left.
    if (pointerDown_) return WidgetState::Pressed;
    if (pointerInside_) return WidgetState::Highlighted;
    if (selected_) return WidgetState::Selected;
    return WidgetState::Normal;
}

void Widget::ApplyTint() {
    const WidgetState state = currentState();
    if (state != lastState_) {
        // Stored before the callback, so an ApplyTint called from OnStateChanged finds no change
        // and does not recurse.
        lastState_ = state;
        OnStateChanged(state);
    }
    // Only the tint depends on the transition; OnStateChanged has already run.
    if (transition_ != WidgetTransition::ColorTint || !targetGraphic_) return;
    targetGraphic_->SetTint(colors_.For(state) * colors_.colorMultiplier);
}

void Widget::NotePointerEnter() {
    pointerInside_ = true;
    ApplyTint();
}
void Widget::NotePointerExit() {
    pointerInside_ = false;
    ApplyTint();
}
void Widget::NotePointerDown() {
    pointerDown_ = true;
    ApplyTint();
}
void Widget::NotePointerUp() {
    pointerDown_ = false;
    ApplyTint();
}
void Widget::NoteSelected(bool selected) {
    selected_ = selected;
    ApplyTint();
}

void Widget::HandlePointerEnter(PointerEventData&) { NotePointerEnter(); }
void Widget::HandlePointerExit(PointerEventData&) { NotePointerExit(); }
void Widget::HandlePointerDown(PointerEventData& e) {
    if (e.button == 0) NotePointerDown();
}
void Widget::HandlePointerUp(PointerEventData& e) {
    if (e.button == 0) NotePointerUp();
}
void Widget::HandleSelect(UiEventData&) { NoteSelected(true); }
void Widget::HandleDeselect(UiEventData&) { NoteSelected(false); }

void Widget::OnCreate() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Widget::OnEnabled() { ApplyTint(); }

void Widget::OnDisabled() {
    // Cleared so that an earlier press or hover does not reappear when the widget is enabled again
    // without having had its up or exit event.
    pointerInside_ = false;
    pointerDown_ = false;
    selected_ = false;
    ApplyTint();
}

void Widget::OnUpdate() { ApplyTint(); }

}  // namespace engine

ENGINE_REFLECT(engine::WidgetTransition, "engine.WidgetTransition") {
    t.Value("None", engine::WidgetTransition::None);
    t.Value("ColorTint", engine::WidgetTransition::ColorTint);
}

ENGINE_REFLECT(engine::ColorTint, "engine.ColorTint") {
    t.Field("normalColor", &engine::ColorTint::normalColor);
    t.Field("highlightedColor", &engine::ColorTint::highlightedColor);
    t.Field("pressedColor", &engine::ColorTint::pressedColor);
    t.Field("selectedColor", &engine::ColorTint::selectedColor);
    t.Field("disabledColor", &engine::ColorTint::disabledColor);
    t.Field("colorMultiplier", &engine::ColorTint::colorMultiplier);
}

ENGINE_REFLECT(engine::Widget, "engine.Widget") {
    // Written through its setter, so it re-tints at once; the other three show at the next
    // ApplyTint.
    t.Property("interactable", &engine::Widget::interactable, &engine::Widget::SetInteractable);
    t.Property("transition", &engine::Widget::transition, &engine::Widget::SetTransition);
    t.Property("colors", &engine::Widget::colors, &engine::Widget::SetColors);
    t.Property("targetGraphic", &engine::Widget::targetGraphic, &engine::Widget::SetTargetGraphic);
}
