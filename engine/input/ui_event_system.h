#pragma once
// UiEventSystem: the component that turns this frame's pointer and key
// input into UI events for scene objects. The first enabled one on an
// active object (by the time it was enabled) is current(); the others wait.
// It runs at frame step 4, after the physics steps and before the updates.
//
// What lies under a point (RaycastAll), topmost first:
//   1. overlay canvases by sorting order (higher first), each topmost
//      first (UiHitTester on the canvas);
//   2. for each camera whose viewport holds the point, by depth (higher
//      first): the canvases seen through it, then its Picker2D hits
//      (sorting layer, then sorting order, highest first; then nearest;
//      then newest), then its Picker3D hits by distance.
// Nothing lies under a point a screen shield covers (screen_shields.h).
//
// Delivery (event_handlers.h): the nearest object from the hit upward with
// an enabled handler of the kind; disabled components and inactive objects
// get nothing.
//
// Pointer rules, each pointer id tracked alone:
//   - Enter and exit follow the hovered chain: when the hit changes, the
//     objects of the old chain below the common ancestor get exit (deepest
//     first) and those of the new chain get enter (deepest first). The
//     mouse hovers once it has been seen; a touch enters on down and exits
//     after up.
//   - Down: the nearest down handler gets down; the press target is that
//     object or else the nearest click handler; the nearest click handler
//     is remembered for the click; the nearest drag handler becomes the drag
//     target and gets initialize-potential-drag.
//   - Begin-drag once the pointer is dragThreshold (10) pixels or more from
//     the press position, then drag on each frame the pointer moved. A
//     press whose drag began gives no click; if the press target is not the
//     drag target it gets its up at once.
//   - Up, in order: up to the press target; click when the nearest click
//     handler of the current hit is the one found at down and no drag
//     began; drop to the nearest drop handler under the pointer while
//     dragging; end-drag to the drag target.
//   - Scroll (mouse wheel) goes to the nearest scroll handler under the
//     mouse.
// Keys: with a selected object (set by code), arrows send move, Return
// sends submit and Escape sends cancel to it, and update-selected goes to
// it every frame. The back key itself stays a polled key.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/input/pointer_event_data.h"
#include "engine/math/vector2.h"

namespace engine {

class UiEventSystem : public Component {
  public:
    UiEventSystem();
    ~UiEventSystem() override;

    // The event system in charge, or null when there is none.
    static UiEventSystem* current();

    // Pixels the pointer must move from the press before a drag begins.
    int dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels; }
    // False: no move, submit or cancel events are sent.
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool v) { sendNavigationEvents_ = v; }

    // The selected object: deselect goes to the old one and select to the
    // new one (no bubbling). Setting it again while a change is being
    // delivered is refused with an error.
    SceneObject* selected() const { return selected_.get(); }
    void SetSelected(SceneObject* object);
    void SetSelected(SceneObject* object, UiEventData& data);

    // Everything under the screen point, topmost first (see above).
    std::vector<PointerHit> RaycastAll(Vector2 screenPoint) const;
    // The topmost object, or null.
    SceneObject* PickTopmost(Vector2 screenPoint) const;
    // True when some pointer is over an object of the event system.
    bool IsPointerOverObject(int pointerId = -1) const;

    // Fresh pointer data of this system (id -1, button 0).
    PointerEventData NewPointerEventData();

    // The pointer data being tracked for an id (null when none).
    const PointerEventData* PointerData(int pointerId) const;

    // Frame step 4 (the frame-loop hook calls it on current()).
    void Process();

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    PointerEventData& DataFor(int pointerId);
    void ProcessTouch(const PointerState& state);
    void ProcessPress(PointerEventData& data, bool down, bool up);
    void ProcessMove(PointerEventData& data, SceneObject* target);
    void ProcessDrag(PointerEventData& data);
    void UpdateHover(PointerEventData& data, SceneObject* newEnter);
    void SendKeyEvents();
    void ClearPointers();
    void RaycastInto(PointerEventData& data);

    int dragThreshold_ = 10;
    bool sendNavigationEvents_ = true;
    bool mouseSeen_ = false;
    bool changingSelection_ = false;
    Ref<SceneObject> selected_;
    std::uint64_t enabledOrder_ = 0;
    std::unordered_map<int, std::unique_ptr<PointerEventData>> pointers_;
};

// Fresh pointer data (id -1, button 0) of the current event system (or of
// none).
PointerEventData NewPointerEventData();

}  // namespace engine
