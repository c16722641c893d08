/*
 * Eight overrides share one shape: the base handler, then Relay with the delegate for that event.
 * Without the base call, trigger entries added for that event would not run. Callers reach the
 * listener through Get and assign its delegates.
 */
#include "framework/ui/ui_event_listener.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::UIEventListener, "VyrGame.UIEventListener") {
    t.Base<engine::EventTrigger>();
}

namespace VyrGame {

UIEventListener* UIEventListener::Get(engine::SceneObject* go) {
    if (go == nullptr) return nullptr;
    // An existing listener is reused, so callers that ask twice share one set of delegates, and a
    // later handler replaces the earlier.
    if (auto* listener = go->GetComponent<UIEventListener>()) return listener;
    return go->AddComponent<UIEventListener>();
}

void UIEventListener::Relay(const VoidDelegate& handler, engine::PointerEventData& e) {
    // The object passed is the listener's own, even when the pointer hit a child without handlers.
    if (handler) handler(&sceneObject(), &e);
}

void UIEventListener::HandlePointerClick(engine::PointerEventData& e) {
    engine::EventTrigger::HandlePointerClick(e);
    Relay(onClick, e);
}

void UIEventListener::HandlePointerEnter(engine::PointerEventData& e) {
    engine::EventTrigger::HandlePointerEnter(e);
    Relay(onHoverIn, e);
}

void UIEventListener::HandlePointerExit(engine::PointerEventData& e) {
    engine::EventTrigger::HandlePointerExit(e);
    Relay(onHoverOut, e);
}

void UIEventListener::HandlePointerDown(engine::PointerEventData& e) {
    engine::EventTrigger::HandlePointerDown(e);
    Relay(onPressDown, e);
}

void UIEventListener::HandlePointerUp(engine::PointerEventData& e) {
    engine::EventTrigger::HandlePointerUp(e);
    Relay(onPressUp, e);
}

void UIEventListener::HandleBeginDrag(engine::PointerEventData& e) {
    engine::EventTrigger::HandleBeginDrag(e);
    Relay(onDragStart, e);
}

void UIEventListener::HandleDrag(engine::PointerEventData& e) {
    engine::EventTrigger::HandleDrag(e);
    Relay(onDrag, e);
}

void UIEventListener::HandleEndDrag(engine::PointerEventData& e) {
    engine::EventTrigger::HandleEndDrag(e);
    Relay(onDragEnd, e);
}

}  // namespace VyrGame
