#pragma once
// The UI event handler interfaces. A component receives an event kind by
// deriving from its interface (as a mix-in next to Component) and
// overriding the handler:
//
//     class Knob : public engine::Component,
//                  public engine::PointerClickHandler,
//                  public engine::DragHandler {
//         void HandlePointerClick(engine::PointerEventData& e) override;
//         void HandleDrag(engine::PointerEventData& e) override;
//     };
//
// The event system delivers each event to the nearest object, from the hit
// upward, that has an enabled component of that kind on an active object,
// and there to every such component in component order (see
// ui_event_system.h for when each kind is sent). EventKind names the 17
// kinds in this order for Execute and the event trigger.

#include <string_view>

#include "engine/input/pointer_event_data.h"

namespace engine {

enum class EventKind {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    InitializePotentialDrag = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Drop = 9,
    Scroll = 10,
    UpdateSelected = 11,
    Select = 12,
    Deselect = 13,
    Move = 14,
    Submit = 15,
    Cancel = 16,
};
inline constexpr int kEventKindCount = 17;

// "PointerEnter", "PointerExit", ... ("" for a value out of range).
std::string_view ToString(EventKind kind);

// Common base, so one cast finds whether a component takes any UI event.
class UiEventHandler {
  public:
    virtual ~UiEventHandler() = default;
};

class PointerEnterHandler : public virtual UiEventHandler {
  public:
    virtual void HandlePointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler : public virtual UiEventHandler {
  public:
    virtual void HandlePointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler : public virtual UiEventHandler {
  public:
    virtual void HandlePointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler : public virtual UiEventHandler {
  public:
    virtual void HandlePointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler : public virtual UiEventHandler {
  public:
    virtual void HandlePointerClick(PointerEventData& e) = 0;
};
class PotentialDragHandler : public virtual UiEventHandler {
  public:
    virtual void HandleInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler : public virtual UiEventHandler {
  public:
    virtual void HandleBeginDrag(PointerEventData& e) = 0;
};
class DragHandler : public virtual UiEventHandler {
  public:
    virtual void HandleDrag(PointerEventData& e) = 0;
};
class EndDragHandler : public virtual UiEventHandler {
  public:
    virtual void HandleEndDrag(PointerEventData& e) = 0;
};
class DropHandler : public virtual UiEventHandler {
  public:
    virtual void HandleDrop(PointerEventData& e) = 0;
};
class ScrollHandler : public virtual UiEventHandler {
  public:
    virtual void HandleScroll(PointerEventData& e) = 0;
};
class UpdateSelectedHandler : public virtual UiEventHandler {
  public:
    virtual void HandleUpdateSelected(UiEventData& e) = 0;
};
class SelectHandler : public virtual UiEventHandler {
  public:
    virtual void HandleSelect(UiEventData& e) = 0;
};
class DeselectHandler : public virtual UiEventHandler {
  public:
    virtual void HandleDeselect(UiEventData& e) = 0;
};
class MoveHandler : public virtual UiEventHandler {
  public:
    virtual void HandleMove(MoveEventData& e) = 0;
};
class SubmitHandler : public virtual UiEventHandler {
  public:
    virtual void HandleSubmit(UiEventData& e) = 0;
};
class CancelHandler : public virtual UiEventHandler {
  public:
    virtual void HandleCancel(UiEventData& e) = 0;
};

// Every interface at once, for components that take all kinds (the event
// trigger, the framework's pointer-input base).
class AllEventsHandler : public PointerEnterHandler,
                         public PointerExitHandler,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public PointerClickHandler,
                         public PotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public DropHandler,
                         public ScrollHandler,
                         public UpdateSelectedHandler,
                         public SelectHandler,
                         public DeselectHandler,
                         public MoveHandler,
                         public SubmitHandler,
                         public CancelHandler {};

class Component;
class SceneObject;

// True when the component implements the handler of that kind.
bool HandlesKind(const Component& component, EventKind kind);
// True when the object has an enabled component of that kind on an active
// object (the object itself must be active in the hierarchy).
bool HasHandler(const SceneObject& object, EventKind kind);
// The nearest object at or above `object` that has an enabled handler of
// that kind, or null.
SceneObject* GetEventHandler(SceneObject* object, EventKind kind);

// Sends the event to every enabled handler of that kind on `object` only
// (no bubbling), in component order. The data's dynamic type must fit the
// kind (PointerEventData for pointer and drag kinds, MoveEventData for
// Move, any UiEventData for the rest); otherwise a ProgrammingError is
// thrown. A handler that throws is logged and the next one runs. Returns
// true when at least one handler ran.
bool Execute(SceneObject* object, EventKind kind, UiEventData& data);
// Sends to GetEventHandler(object, kind); returns that object or null.
SceneObject* ExecuteHierarchy(SceneObject* object, EventKind kind, UiEventData& data);

}  // namespace engine
