/*
 * Funnels left clicks, submits and direct calls into Press, the one place that checks
 * interactability before onClick is invoked, and registers both onClick and Press for reflection.
 */
#include "engine/ui/button.h"

#include "engine/reflect/type_registry.h"

namespace engine {

Button::Button() = default;
Button::~Button() = default;

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::HandlePointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::HandleSubmit(UiEventData&) { Press(); }

}  // namespace engine

ENGINE_REFLECT(engine::Button, "engine.Button") {
    t.Base<engine::Widget>();
    t.Field("onClick", &engine::Button::onClick);
    t.Method("Press", &engine::Button::Press);
}
