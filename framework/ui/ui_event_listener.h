#pragma once
// A pointer relay: an event trigger that, after its own entries, calls one
// delegate per pointer event with the listener's scene object and the event
// data. The dimming backdrop and the slider get their taps and drags this
// way. Each delegate is a single handler (assigning replaces it); an unset
// one is skipped.
//
//   click -> onClick, enter -> onHoverIn, exit -> onHoverOut,
//   press -> onPressDown, release -> onPressUp,
//   drag start -> onDragStart, drag -> onDrag, drag end -> onDragEnd

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/input/event_trigger.h"
#include "engine/input/pointer_event_data.h"

namespace VyrGame {

class UIEventListener : public engine::EventTrigger {
  public:
    using VoidDelegate = engine::Delegate<engine::SceneObject*, engine::PointerEventData*>;

    VoidDelegate onClick;
    VoidDelegate onHoverIn;
    VoidDelegate onHoverOut;
    VoidDelegate onPressDown;
    VoidDelegate onPressUp;
    VoidDelegate onDragStart;
    VoidDelegate onDrag;
    VoidDelegate onDragEnd;

    // The listener on the object, added when missing (null for no object).
    static UIEventListener* Get(engine::SceneObject* go);

    void HandlePointerClick(engine::PointerEventData& e) override;
    void HandlePointerEnter(engine::PointerEventData& e) override;
    void HandlePointerExit(engine::PointerEventData& e) override;
    void HandlePointerDown(engine::PointerEventData& e) override;
    void HandlePointerUp(engine::PointerEventData& e) override;
    void HandleBeginDrag(engine::PointerEventData& e) override;
    void HandleDrag(engine::PointerEventData& e) override;
    void HandleEndDrag(engine::PointerEventData& e) override;

  private:
    void Relay(const VoidDelegate& handler, engine::PointerEventData& e);
};

}  // namespace VyrGame
