/*
 * Splits event delivery into two layers: final overrides receive the engine's calls, and virtual
 * methods with empty bodies leave room for behaviour. A subclass overrides just the On methods it
 * needs, and the rest do nothing. Because the Handle layer is final, a subclass cannot cut the
 * route between the two.
 */
#pragma once
// VyrUIInput: the base of every pointer-driven framework and game component.
// It takes all 17 UI event kinds from the engine's event system and turns
// each into an overridable handler of the same event (empty here).
#include "engine/input/event_handlers.h"
#include "framework/core/base_object.h"

namespace VyrGame {

// A subclass that needs just a few kinds still implements the whole AllEventsHandler interface
// through this class.
class VyrUIInput : public BaseObject, public engine::AllEventsHandler {
  public:
    // Engine entry points, in the engine's kind order; each calls its handler.
    void HandlePointerEnter(engine::PointerEventData& e) final { OnPointerEnter(e); }
    void HandlePointerExit(engine::PointerEventData& e) final { OnPointerExit(e); }
    void HandlePointerDown(engine::PointerEventData& e) final { OnPointerDown(e); }
    void HandlePointerUp(engine::PointerEventData& e) final { OnPointerUp(e); }
    void HandlePointerClick(engine::PointerEventData& e) final { OnPointerClick(e); }
    void HandleInitializePotentialDrag(engine::PointerEventData& e) final { OnInitializePotentialDrag(e); }
    void HandleBeginDrag(engine::PointerEventData& e) final { OnBeginDrag(e); }
    void HandleDrag(engine::PointerEventData& e) final { OnDrag(e); }
    void HandleEndDrag(engine::PointerEventData& e) final { OnEndDrag(e); }
    void HandleDrop(engine::PointerEventData& e) final { OnDrop(e); }
    void HandleScroll(engine::PointerEventData& e) final { OnScroll(e); }
    // Selection, submit and cancel events arrive as UiEventData, which the mouse tests below do
    // not accept.
    void HandleUpdateSelected(engine::UiEventData& e) final { OnUpdateSelected(e); }
    void HandleSelect(engine::UiEventData& e) final { OnSelect(e); }
    void HandleDeselect(engine::UiEventData& e) final { OnDeselect(e); }
    // Move has its own event type, so an override must take MoveEventData to match the virtual
    // method.
    void HandleMove(engine::MoveEventData& e) final { OnMove(e); }
    void HandleSubmit(engine::UiEventData& e) final { OnSubmit(e); }
    void HandleCancel(engine::UiEventData& e) final { OnCancel(e); }

    // The handlers stand in alphabetical order, unlike the entry points above. Casting the
    // parameter to void marks it as deliberately unused.
    virtual void OnBeginDrag(engine::PointerEventData& e) { (void)e; }
    virtual void OnCancel(engine::UiEventData& e) { (void)e; }
    virtual void OnDeselect(engine::UiEventData& e) { (void)e; }
    virtual void OnDrag(engine::PointerEventData& e) { (void)e; }
    virtual void OnDrop(engine::PointerEventData& e) { (void)e; }
    virtual void OnEndDrag(engine::PointerEventData& e) { (void)e; }
    virtual void OnInitializePotentialDrag(engine::PointerEventData& e) { (void)e; }
    virtual void OnMove(engine::MoveEventData& e) { (void)e; }
    virtual void OnPointerClick(engine::PointerEventData& e) { (void)e; }
    virtual void OnPointerDown(engine::PointerEventData& e) { (void)e; }
    virtual void OnPointerEnter(engine::PointerEventData& e) { (void)e; }
    virtual void OnPointerExit(engine::PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(engine::PointerEventData& e) { (void)e; }
    virtual void OnScroll(engine::PointerEventData& e) { (void)e; }
    virtual void OnSelect(engine::UiEventData& e) { (void)e; }
    virtual void OnSubmit(engine::UiEventData& e) { (void)e; }
    virtual void OnUpdateSelected(engine::UiEventData& e) { (void)e; }

  protected:
    // These compare the event's button number: 0, 1 and 2 match left, right and middle. A handler
    // has to call one itself, since the entry points forward an event whatever its button.
    static bool IsLeftMouse(const engine::PointerEventData& e) { return e.button == 0; }
    static bool IsRightMouse(const engine::PointerEventData& e) { return e.button == 1; }
    static bool IsMiddleMouse(const engine::PointerEventData& e) { return e.button == 2; }
};

}  // namespace VyrGame
