#pragma once
// Clickable: the base of every tappable object of a level and of the
// puzzles. Primary-button clicks, presses and releases run the hooks
// OnClick / OnClickDown / OnClickUp and then the delegates OnClickEvent /
// OnClickDownEvent / OnClickUpEvent with the event data; other buttons run
// nothing. From "HoldProp" until "CancelHoldProp" the object's 2D collider is
// off (its earlier state comes back afterwards), so the tap that follows a
// hold reaches only the prop-use areas. Clickable never asks whether the
// player has control; the pieces that must, ask it themselves.

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/collider2d.h"
#include "framework/core/event_center.h"
#include "framework/input/vyr_ui_input.h"

namespace Brinmor4 {

class Clickable : public VyrGame::VyrUIInput {
  public:
    using ClickDelegate = engine::DelegateList<engine::PointerEventData>;
    ClickDelegate OnClickEvent;
    ClickDelegate OnClickDownEvent;
    ClickDelegate OnClickUpEvent;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    bool IsHolding() const { return _hold; }

  protected:
    virtual void OnClick() {}
    virtual void OnClickDown() {}
    virtual void OnClickUp() {}
    void OnStart() override;
    void OnDestroyed() override;

    bool _flag = false;
    bool _hold = false;
    engine::Ref<engine::Collider2D> _collider2D;

  private:
    void OnHoldProp(const engine::Any&);
    void OnCancelHoldProp();
    VyrGame::EventHandle<engine::Any> _onHold;
    VyrGame::EventHandle<> _onCancel;
    bool _subscribed = false;
};

}  // namespace Brinmor4
