#pragma once
// EventTrigger: a component that takes every UI event kind. Each event runs
// the callback lists of its entries for that kind, in entry order; a
// subclass overrides the Handle... functions and calls the base first to
// add its own reaction. Because it handles every kind it is the nearest
// handler for all of them, so it also captures the drags, clicks and
// presses of the objects below it that have no handler of their own.
//
// Scene files give the entries as
//     "entries": [{"kind": "PointerClick", "callback": [<persistent calls>]}]
// (kind by name or number, callback as in reflect/callback_list.h).

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/event_handlers.h"
#include "engine/reflect/callback_list.h"

namespace engine {

struct EventTriggerEntry {
    EventKind kind = EventKind::PointerClick;
    CallbackList<UiEventData*> callback;
};

class EventTrigger : public Component, public AllEventsHandler {
  public:
    EventTrigger();
    ~EventTrigger() override;

    std::vector<EventTriggerEntry> entries;

    // The first entry of that kind, added when missing.
    CallbackList<UiEventData*>& Entry(EventKind kind);
    // Adds a code listener to the entry of that kind.
    void AddListener(EventKind kind, Delegate<UiEventData*> listener);

    void HandlePointerEnter(PointerEventData& e) override;
    void HandlePointerExit(PointerEventData& e) override;
    void HandlePointerDown(PointerEventData& e) override;
    void HandlePointerUp(PointerEventData& e) override;
    void HandlePointerClick(PointerEventData& e) override;
    void HandleInitializePotentialDrag(PointerEventData& e) override;
    void HandleBeginDrag(PointerEventData& e) override;
    void HandleDrag(PointerEventData& e) override;
    void HandleEndDrag(PointerEventData& e) override;
    void HandleDrop(PointerEventData& e) override;
    void HandleScroll(PointerEventData& e) override;
    void HandleUpdateSelected(UiEventData& e) override;
    void HandleSelect(UiEventData& e) override;
    void HandleDeselect(UiEventData& e) override;
    void HandleMove(MoveEventData& e) override;
    void HandleSubmit(UiEventData& e) override;
    void HandleCancel(UiEventData& e) override;

  protected:
    // Runs the callback lists of every entry of that kind.
    void RunEntries(EventKind kind, UiEventData& e);

  private:
    int running_ = 0;
    std::deque<EventTriggerEntry> pending_;
};

}  // namespace engine
