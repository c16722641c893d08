/*
 * Passes each UI event the object receives to the callback lists stored for that kind. The handler
 * overrides only name their kind and call RunEntries, which walks the public entries and invokes
 * the matching lists. Entry and AddListener find or create those lists and may be called from
 * inside a callback: running_ and pending_ keep the walk undisturbed. The reflection blocks tie
 * the same entries to scene files.
 */
#include "engine/input/event_trigger.h"

#include "engine/reflect/type_registry.h"

namespace engine {

EventTrigger::EventTrigger() = default;
EventTrigger::~EventTrigger() = default;

// Searches pending_ as well, so asking twice for a new kind during a run gives one entry, not two.
// Use the reference at once: growth of entries, or the merge at the end of a run, can leave it
// dangling.
CallbackList<UiEventData*>& EventTrigger::Entry(EventKind kind) {
    for (EventTriggerEntry& e : entries)
        if (e.kind == kind) return e.callback;
    for (EventTriggerEntry& e : pending_)
        if (e.kind == kind) return e.callback;
    // While the lists run, the entry vector must not move: new entries wait
    // until the run ends.
    if (running_ > 0) {
        // A deque keeps references to its elements valid on push_back, so lists handed out earlier
        // in this run still hold.
        pending_.push_back(EventTriggerEntry{kind, {}});
        return pending_.back().callback;
    }
    entries.push_back(EventTriggerEntry{kind, {}});
    return entries.back().callback;
}

void EventTrigger::AddListener(EventKind kind, Delegate<UiEventData*> listener) {
    Entry(kind).AddListener(std::move(listener));
}

// Runs duplicates of a kind too, while Entry reaches only the first. running_ counts depth: a
// listener that raises another event on this trigger takes it from 1 to 2, and the merge waits
// until the outer call brings it back to 0.
void EventTrigger::RunEntries(EventKind kind, UiEventData& e) {
    ++running_;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == kind) entries[i].callback.Invoke(&e);
    if (--running_ == 0 && !pending_.empty()) {
        for (EventTriggerEntry& p : pending_) entries.push_back(std::move(p));
        pending_.clear();
    }
}

void EventTrigger::HandlePointerEnter(PointerEventData& e) { RunEntries(EventKind::PointerEnter, e); }
void EventTrigger::HandlePointerExit(PointerEventData& e) { RunEntries(EventKind::PointerExit, e); }
void EventTrigger::HandlePointerDown(PointerEventData& e) { RunEntries(EventKind::PointerDown, e); }
void EventTrigger::HandlePointerUp(PointerEventData& e) { RunEntries(EventKind::PointerUp, e); }
void EventTrigger::HandlePointerClick(PointerEventData& e) { RunEntries(EventKind::PointerClick, e); }
void EventTrigger::HandleInitializePotentialDrag(PointerEventData& e) {
    RunEntries(EventKind::InitializePotentialDrag, e);
}
void EventTrigger::HandleBeginDrag(PointerEventData& e) { RunEntries(EventKind::BeginDrag, e); }
void EventTrigger::HandleDrag(PointerEventData& e) { RunEntries(EventKind::Drag, e); }
void EventTrigger::HandleEndDrag(PointerEventData& e) { RunEntries(EventKind::EndDrag, e); }
void EventTrigger::HandleDrop(PointerEventData& e) { RunEntries(EventKind::Drop, e); }
void EventTrigger::HandleScroll(PointerEventData& e) { RunEntries(EventKind::Scroll, e); }
void EventTrigger::HandleUpdateSelected(UiEventData& e) { RunEntries(EventKind::UpdateSelected, e); }
void EventTrigger::HandleSelect(UiEventData& e) { RunEntries(EventKind::Select, e); }
void EventTrigger::HandleDeselect(UiEventData& e) { RunEntries(EventKind::Deselect, e); }
void EventTrigger::HandleMove(MoveEventData& e) { RunEntries(EventKind::Move, e); }
void EventTrigger::HandleSubmit(UiEventData& e) { RunEntries(EventKind::Submit, e); }
void EventTrigger::HandleCancel(UiEventData& e) { RunEntries(EventKind::Cancel, e); }

}  // namespace engine

// Scene files may give a kind by these names, so renaming a string breaks files that hold it. A
// new kind needs a line here besides its enum value and handler.
ENGINE_REFLECT_ENUM(engine::EventKind, "engine.EventKind") {
    using engine::EventKind;
    t.Value("PointerEnter", EventKind::PointerEnter);
    t.Value("PointerExit", EventKind::PointerExit);
    t.Value("PointerDown", EventKind::PointerDown);
    t.Value("PointerUp", EventKind::PointerUp);
    t.Value("PointerClick", EventKind::PointerClick);
    t.Value("InitializePotentialDrag", EventKind::InitializePotentialDrag);
    t.Value("BeginDrag", EventKind::BeginDrag);
    t.Value("Drag", EventKind::Drag);
    t.Value("EndDrag", EventKind::EndDrag);
    t.Value("Drop", EventKind::Drop);
    t.Value("Scroll", EventKind::Scroll);
    t.Value("UpdateSelected", EventKind::UpdateSelected);
    t.Value("Select", EventKind::Select);
    t.Value("Deselect", EventKind::Deselect);
    t.Value("Move", EventKind::Move);
    t.Value("Submit", EventKind::Submit);
    t.Value("Cancel", EventKind::Cancel);
}

ENGINE_REFLECT(engine::EventTriggerEntry, "engine.EventTriggerEntry") {
    t.Field("kind", &engine::EventTriggerEntry::kind);
    t.Field("callback", &engine::EventTriggerEntry::callback);
}

ENGINE_REFLECT(engine::EventTrigger, "engine.EventTrigger") {
    t.Field("entries", &engine::EventTrigger::entries);
}
