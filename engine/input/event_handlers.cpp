/*
 * Delivers UI events to the components of a scene object that implement the matching handler
 * interface. HandlesKind tests a component for the interface of an event kind, and HasHandler and
 * GetEventHandler use it to find the object that should receive an event. Execute checks the kind
 * and data, takes a list of handlers and runs Dispatch for each one still eligible;
 * ExecuteHierarchy joins the search with the delivery. A new event kind has to be added to the
 * name table and to both switches, which must pair it with the same interface.
 */
#include "engine/input/event_handlers.h"

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/guarded.h"
#include "engine/core/programming_error.h"
#include "engine/core/scene_object.h"
#include "engine/json/number_text.h"

namespace engine {

namespace {

// Indexed by the numeric value of EventKind, so the order must follow the enum. A missing entry
// would not fail to compile; it would leave an empty name at the end.
constexpr std::string_view kNames[kEventKindCount] = {
    "PointerEnter", "PointerExit", "PointerDown",    "PointerUp", "PointerClick", "InitializePotentialDrag",
    "BeginDrag",    "Drag",        "EndDrag",        "Drop",      "Scroll",       "UpdateSelected",
    "Select",       "Deselect",    "Move",           "Submit",    "Cancel",
};

// Relies on the enum listing the pointer kinds first and ending them with Scroll. Negative values
// would pass too, so Execute calls ValidKind before this.
bool IsPointerKind(EventKind kind) {
    return static_cast<int>(kind) <= static_cast<int>(EventKind::Scroll);
}

// An enum variable can hold a number outside its named values through a cast, so the range is
// checked before the value is used as an index.
bool ValidKind(EventKind kind) {
    int k = static_cast<int>(kind);
    return k >= 0 && k < kEventKindCount;
}

// Calls the handler of `kind` on a component known to implement it.
void Dispatch(Component& c, EventKind kind, UiEventData& data) {
    auto& p = static_cast<PointerEventData&>(data);  // only read for pointer kinds
    switch (kind) {
        // A dynamic_cast to a reference throws std::bad_cast when the component lacks the
        // interface, so callers must have selected the component with HandlesKind for the same
        // kind.
        case EventKind::PointerEnter: dynamic_cast<PointerEnterHandler&>(c).HandlePointerEnter(p); break;
        case EventKind::PointerExit: dynamic_cast<PointerExitHandler&>(c).HandlePointerExit(p); break;
        case EventKind::PointerDown: dynamic_cast<PointerDownHandler&>(c).HandlePointerDown(p); break;
        case EventKind::PointerUp: dynamic_cast<PointerUpHandler&>(c).HandlePointerUp(p); break;
        case EventKind::PointerClick: dynamic_cast<PointerClickHandler&>(c).HandlePointerClick(p); break;
        case EventKind::InitializePotentialDrag:
            dynamic_cast<PotentialDragHandler&>(c).HandleInitializePotentialDrag(p);
            break;
        case EventKind::BeginDrag: dynamic_cast<BeginDragHandler&>(c).HandleBeginDrag(p); break;
        case EventKind::Drag: dynamic_cast<DragHandler&>(c).HandleDrag(p); break;
        case EventKind::EndDrag: dynamic_cast<EndDragHandler&>(c).HandleEndDrag(p); break;
        case EventKind::Drop: dynamic_cast<DropHandler&>(c).HandleDrop(p); break;
        case EventKind::Scroll: dynamic_cast<ScrollHandler&>(c).HandleScroll(p); break;
        case EventKind::UpdateSelected: dynamic_cast<UpdateSelectedHandler&>(c).HandleUpdateSelected(data); break;
        case EventKind::Select: dynamic_cast<SelectHandler&>(c).HandleSelect(data); break;
        case EventKind::Deselect: dynamic_cast<DeselectHandler&>(c).HandleDeselect(data); break;
        // The static cast checks nothing by itself; Execute has already confirmed that a Move
        // event carries MoveEventData.
        case EventKind::Move: dynamic_cast<MoveHandler&>(c).HandleMove(static_cast<MoveEventData&>(data)); break;
        case EventKind::Submit: dynamic_cast<SubmitHandler&>(c).HandleSubmit(data); break;
        case EventKind::Cancel: dynamic_cast<CancelHandler&>(c).HandleCancel(data); break;
    }
}

}  // namespace

// Gives an empty view for a value outside the enum instead of reading past the table.
std::string_view ToString(EventKind kind) {
    return ValidKind(kind) ? kNames[static_cast<int>(kind)] : std::string_view();
}

// Looks only at the component's type, not at whether it is enabled or its object active;
// HasHandler and Execute add those checks.
bool HandlesKind(const Component& c, EventKind kind) {
    switch (kind) {
        case EventKind::PointerEnter: return dynamic_cast<const PointerEnterHandler*>(&c) != nullptr;
        case EventKind::PointerExit: return dynamic_cast<const PointerExitHandler*>(&c) != nullptr;
        case EventKind::PointerDown: return dynamic_cast<const PointerDownHandler*>(&c) != nullptr;
        case EventKind::PointerUp: return dynamic_cast<const PointerUpHandler*>(&c) != nullptr;
        case EventKind::PointerClick: return dynamic_cast<const PointerClickHandler*>(&c) != nullptr;
        case EventKind::InitializePotentialDrag: return dynamic_cast<const PotentialDragHandler*>(&c) != nullptr;
        case EventKind::BeginDrag: return dynamic_cast<const BeginDragHandler*>(&c) != nullptr;
        case EventKind::Drag: return dynamic_cast<const DragHandler*>(&c) != nullptr;
        case EventKind::EndDrag: return dynamic_cast<const EndDragHandler*>(&c) != nullptr;
        case EventKind::Drop: return dynamic_cast<const DropHandler*>(&c) != nullptr;
        case EventKind::Scroll: return dynamic_cast<const ScrollHandler*>(&c) != nullptr;
        case EventKind::UpdateSelected: return dynamic_cast<const UpdateSelectedHandler*>(&c) != nullptr;
        case EventKind::Select: return dynamic_cast<const SelectHandler*>(&c) != nullptr;
        case EventKind::Deselect: return dynamic_cast<const DeselectHandler*>(&c) != nullptr;
        case EventKind::Move: return dynamic_cast<const MoveHandler*>(&c) != nullptr;
        case EventKind::Submit: return dynamic_cast<const SubmitHandler*>(&c) != nullptr;
        case EventKind::Cancel: return dynamic_cast<const CancelHandler*>(&c) != nullptr;
    }
    // Reached only by a value that matches no case, so an unknown kind counts as unhandled.
    return false;
}

// A disabled component does not count, so an object whose only handler is switched off is passed
// over and the search goes on to its parent.
bool HasHandler(const SceneObject& object, EventKind kind) {
    if (!object.activeInHierarchy()) return false;
    for (Component* c : object.components())
        if (c->isActiveAndEnabled() && HandlesKind(*c, kind)) return true;
    return false;
}

// Starts with the object itself and climbs to the root, returning the nearest object with a live
// handler. A null object skips the loop and gives null.
SceneObject* GetEventHandler(SceneObject* object, EventKind kind) {
    for (SceneObject* o = object; o != nullptr; o = o->ParentObject())
        if (HasHandler(*o, kind)) return o;
    return nullptr;
}

// Returns whether at least one handler was run. Wrong kinds or data throw even when the object is
// null or inactive, because these checks come before that test.
bool Execute(SceneObject* object, EventKind kind, UiEventData& data) {
    if (!ValidKind(kind)) throw ProgrammingError("Execute: unknown event kind " + json::IntToText(static_cast<int>(kind)));
    // Dispatch casts the data without checking, so the real type has to be established here.
    if (IsPointerKind(kind) && dynamic_cast<PointerEventData*>(&data) == nullptr)
        throw ProgrammingError("Execute: " + std::string(ToString(kind)) + " needs pointer event data");
    if (kind == EventKind::Move && dynamic_cast<MoveEventData*>(&data) == nullptr)
        throw ProgrammingError("Execute: Move needs move event data");
    if (object == nullptr || !object->activeInHierarchy()) return false;
    // The handlers present when the event began; each is checked again
    // before its turn, since an earlier one may disable or destroy it.
    std::vector<Ref<Component>> handlers;
    // Collected without looking at the enabled state, so a component that an earlier handler
    // switches on still gets its turn, while one added during the event does not. The separate
    // list also keeps the loop valid when a handler changes the object's components.
    for (Component* c : object->components())
        if (HandlesKind(*c, kind)) handlers.emplace_back(c);
    bool handled = false;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (c == nullptr || c->removed() || !c->isActiveAndEnabled()) continue;
        // Set before the call, so the result says that a handler was run, not that it succeeded.
        handled = true;
        // The label names the component type and the handler: a type called Slot receiving Drop
        // gives Slot.HandleDrop.
        RunGuarded(c->typeName() + ".Handle" + std::string(ToString(kind)), [&] { Dispatch(*c, kind, data); });
    }
    return handled;
}

// Returns the object that received the event, which may be an ancestor of the one passed in. When
// no handler is found it returns null before Execute, so the kind and data are not checked in that
// case.
SceneObject* ExecuteHierarchy(SceneObject* object, EventKind kind, UiEventData& data) {
    SceneObject* target = GetEventHandler(object, kind);
    if (target == nullptr) return nullptr;
    Execute(target, kind, data);
    return target;
}

}  // namespace engine
