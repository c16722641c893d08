/*
 * Passes left-button pointer events to the virtual hooks first and then to the public delegates,
 * and switches the object's collider off while a prop is held. OnStart finds the collider and
 * subscribes to the hold and cancel events; OnDestroyed undoes the subscription. `_hold` and
 * `_flag` carry the state from one event to the other.
 */
#include "gameplay/scene/clickable.h"

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"

namespace Brinmor4 {

using VyrGame::Visitor;

void Clickable::OnPointerClick(engine::PointerEventData& e) {
    VyrUIInput::OnPointerClick(e);
    if (!IsLeftMouse(e)) return;
    OnClick();
    engine::RaiseGuarded(OnClickEvent, "Clickable.OnClickEvent", e);
}

void Clickable::OnPointerDown(engine::PointerEventData& e) {
    VyrUIInput::OnPointerDown(e);
    if (!IsLeftMouse(e)) return;
    OnClickDown();
    engine::RaiseGuarded(OnClickDownEvent, "Clickable.OnClickDownEvent", e);
}

void Clickable::OnPointerUp(engine::PointerEventData& e) {
    VyrUIInput::OnPointerUp(e);
    if (!IsLeftMouse(e)) return;
    OnClickUp();
    engine::RaiseGuarded(OnClickUpEvent, "Clickable.OnClickUpEvent", e);
}

void Clickable::OnStart() {
    VyrUIInput::OnStart();
    // Looked up once; an object without a collider still tracks `_hold`.
    _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    _onHold = VyrGame::EventHandle<engine::Any>(this, &Clickable::OnHoldProp);
    _onCancel = VyrGame::EventHandle<>(this, &Clickable::OnCancelHoldProp);
    Visitor::EventCenter().AddListener(EventConst::HoldProp, _onHold);
    Visitor::EventCenter().AddListener(EventConst::CancelHoldProp, _onCancel);
    _subscribed = true;
}

void Clickable::OnDestroyed() {
    VyrUIInput::OnDestroyed();
    // An object destroyed before its start never subscribed and has nothing to remove.
    if (!_subscribed) return;
    _subscribed = false;
    Visitor::EventCenter().RemoveListener(EventConst::HoldProp, _onHold);
    Visitor::EventCenter().RemoveListener(EventConst::CancelHoldProp, _onCancel);
}

void Clickable::OnHoldProp(const engine::Any&) {
    // A repeated hold would save the collider's switched-off state in `_flag`, and the cancel
    // would then leave it off.
    if (_hold) return;
    _hold = true;
    if (engine::Collider2D* collider = _collider2D.get()) {
        _flag = collider->enabled();
        collider->SetEnabled(false);
    }
}

void Clickable::OnCancelHoldProp() {
    // Without a hold `_flag` holds no saved state, so a stray cancel must not write it to the
    // collider.
    if (!_hold) return;
    _hold = false;
    if (engine::Collider2D* collider = _collider2D.get()) collider->SetEnabled(_flag);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::Clickable, "Brinmor4.Clickable") {
    t.Base<VyrGame::VyrUIInput>();
}
