/*
 * Turns each frame's input into events on scene objects. A frame hook calls Process on the current
 * system, which hit-tests each touch and the mouse, then updates hover, press and drag in that
 * pointer's PointerEventData, and last sends key events to the selected object. The data lives in
 * pointers_ from a pointer's first use, until release for a touch, and carries the press, click
 * and drag targets from one frame to the next. Handlers run in the middle of these steps and may
 * change objects, so targets are kept as Refs and checked again.
 */
#include "engine/input/ui_event_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/picker.h"
#include "engine/input/screen_shields.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/live_components.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_hit_tester.h"

namespace engine {

namespace {

// Presses of one target closer together than this count as one multi-click.
constexpr double kMultiClickSeconds = 0.3;

LiveComponents<UiEventSystem>& Systems() {
    static LiveComponents<UiEventSystem> list;
    return list;
}

// One hook serves all systems: it looks up the current one on each run, so with several systems
// only one handles a given frame's input.
FrameHookOnce& ProcessHook() {
    static FrameHookOnce hook(FrameStage::UiEvents, "UiEventSystem.Process", [](World&) {
        if (UiEventSystem* system = UiEventSystem::current()) system->Process();
    });
    return hook;
}

// Grows with each enabling, so a lower number means enabled earlier. A system that is disabled and
// enabled again goes behind the others.
std::uint64_t g_enableCounter = 0;

// The deepest object that is an ancestor of (or is) both, or null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    // The outer walk climbs from a, so the first match is the deepest shared object. If either
    // argument is null the result is null.
    for (SceneObject* x = a; x != nullptr; x = x->ParentObject())
        for (SceneObject* y = b; y != nullptr; y = y->ParentObject())
            if (x == y) return x;
    return nullptr;
}

bool InViewport(const Camera& camera, Vector2 p) {
    Rect r = camera.pixelRect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// A null camera marks a hit on an overlay canvas.
PointerHit FromUi(const UiHit& h, Camera* camera, Vector2 screen) {
    PointerHit p;
    p.object = h.object;
    p.source = Ref<Component>(h.graphic.get());
    p.camera = Ref<Camera>(camera);
    p.worldPosition = h.worldPosition;
    p.worldNormal = Vector3::back();
    p.distance = h.distance;
    p.screenPosition = screen;
    p.sortingOrder = h.sortingOrder;
    p.depth = h.depth;
    return p;
}

}  // namespace

UiEventSystem::UiEventSystem() = default;
UiEventSystem::~UiEventSystem() = default;

UiEventSystem* UiEventSystem::current() {
    UiEventSystem* best = nullptr;
    // The system enabled longest ago wins, so enabling a second one does not take input away from
    // the first.
    for (UiEventSystem* s : Systems().Collect(World::Current()))
        if (best == nullptr || s->enabledOrder_ < best->enabledOrder_) best = s;
    return best;
}

void UiEventSystem::OnCreate() {
    Systems().Add(*this);
    if (World* w = world()) ProcessHook().Ensure(*w);
}

void UiEventSystem::OnEnabled() {
    enabledOrder_ = ++g_enableCounter;
}

void UiEventSystem::OnDisabled() {
    ClearPointers();
}

// Pointers end when the system stops: drags end and hovered objects are
// exited, so no component is left waiting for an end that never comes.
void UiEventSystem::ClearPointers() {
    // The map is emptied before any handler runs, so a handler that asks for pointer data cannot
    // disturb this loop. The local map keeps the data alive until the loop is done.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, data] : pointers) {
        if (data->dragging && data->dragTarget) Execute(data->dragTarget.get(), EventKind::EndDrag, *data);
        data->dragging = false;
        UpdateHover(*data, nullptr);
    }
}

PointerEventData& UiEventSystem::DataFor(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) return *it->second;
    // Held by unique_ptr, so the returned reference stays good while other pointers are added,
    // until this entry is erased.
    auto data = std::make_unique<PointerEventData>(this);
    data->pointerId = pointerId;
    // Mouse ids map back to buttons, for example -3 gives -1 + 3 = 2; touches act as button 0.
    data->button = pointerId >= 0 ? 0 : -1 - pointerId;
    PointerEventData& ref = *data;
    pointers_.emplace(pointerId, std::move(data));
    return ref;
}

// Unlike DataFor this never creates data; Process relies on that to notice the mouse's first
// frame.
const PointerEventData* UiEventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData UiEventSystem::NewPointerEventData() {
    // A separate value that is not stored in pointers_, so frame processing does not update it.
    PointerEventData data(this);
    data.pointerId = -1;
    data.button = 0;
    return data;
}

PointerEventData NewPointerEventData() {
    UiEventSystem* system = UiEventSystem::current();
    if (system != nullptr) return system->NewPointerEventData();
    return PointerEventData(nullptr);
}

// --- hit testing ---

std::vector<PointerHit> UiEventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<PointerHit> out;
    // A shielded point hits nothing at all, so hover over the objects beneath ends as well.
    if (ScreenShields::Covers(screenPoint)) return out;
    // The list is never sorted as a whole: its order is the order of appending. Overlays go first,
    // then for each camera its UI, its 2D hits and its 3D hits, so a UI hit beats a nearer
    // collider of the same camera.
    for (const UiHit& h : UiHitTester::RaycastOverlays(screenPoint)) out.push_back(FromUi(h, nullptr, screenPoint));
    // Cameras drawn last are on top: depth descending, later-created first.
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        if (!InViewport(*camera, screenPoint)) continue;
        for (const UiHit& h : UiHitTester::RaycastForCamera(*camera, screenPoint))
            out.push_back(FromUi(h, camera, screenPoint));
        for (Picker2D* p : camera->GetComponents<Picker2D>())
            if (p->isActiveAndEnabled()) p->Raycast(screenPoint, out);
        for (Picker3D* p : camera->GetComponents<Picker3D>())
            if (p->isActiveAndEnabled()) p->Raycast(screenPoint, out);
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
    return out;
}

SceneObject* UiEventSystem::PickTopmost(Vector2 screenPoint) const {
    std::vector<PointerHit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().object.get();
}

bool UiEventSystem::IsPointerOverObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    // Answers from the hit stored by the last processing of this pointer, without a new raycast. A
    // pointer without data, such as a touch that has ended, gives false.
    return data != nullptr && data->currentHit.valid();
}

void UiEventSystem::RaycastInto(PointerEventData& data) {
    std::vector<PointerHit> hits = RaycastAll(data.position);
    // A miss stores an empty hit, so the former object does not linger; the screen position is
    // filled in either way.
    data.currentHit = hits.empty() ? PointerHit{} : hits.front();
    data.currentHit.screenPosition = data.position;
}

// --- selection ---

void UiEventSystem::SetSelected(SceneObject* object) {
    UiEventData data(this);
    SetSelected(object, data);
}

void UiEventSystem::SetSelected(SceneObject* object, UiEventData& data) {
    // Stops a Select or Deselect handler from changing the selection again while the change is
    // under way; such a call is logged and dropped.
    if (changingSelection_) {
        Log::Error("SetSelected: the selection is already being changed", LogName());
        return;
    }
    if (selected_.get() == object) return;
    changingSelection_ = true;
    SceneObject* old = selected_.get();
    // The old object is still the selected one while its Deselect handler runs; the new one is
    // already selected when it gets Select.
    if (old != nullptr) Execute(old, EventKind::Deselect, data);
    selected_ = Ref<SceneObject>(object);
    if (object != nullptr) Execute(object, EventKind::Select, data);
    changingSelection_ = false;
}

// --- frame processing ---

void UiEventSystem::Process() {
    World* w = world();
    if (w == nullptr || !isActiveAndEnabled()) return;
    InputState& input = w->input();
    // The mouse is left alone until a mouse or wheel event arrives, so with touches alone its
    // resting position does not hover over anything.
    for (const InputEvent& e : input.frameEvents()) {
        bool pointerEvent = e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
                            e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::Scroll;
        if (pointerEvent && (e.pointerId < 0 || e.type == InputEvent::Type::Scroll)) mouseSeen_ = true;
    }
    std::vector<PointerState> states = input.pointers();

    // Touches, each alone.
    for (const PointerState& s : states)
        if (s.id >= 0) ProcessTouch(s);

    // The mouse: one position for its three buttons; the left button's data
    // carries the hover and the wheel.
    if (mouseSeen_) {
        Vector2 pos(input.mousePosition().x, input.mousePosition().y);
        // Must be asked before DataFor creates the data. New data starts at (0, 0), so a first
        // position of (400, 300) would otherwise count as a movement of that size.
        bool fresh = PointerData(MousePointerId(0)) == nullptr;
        PointerEventData& left = DataFor(MousePointerId(0));
        left.delta = fresh ? Vector2() : pos - left.position;
        left.position = pos;
        left.scrollDelta = input.mouseScrollDelta();
        // One raycast serves all three buttons; the loop below copies its result to the other two.
        RaycastInto(left);
        for (int button = 0; button < 3; ++button) {
            int id = MousePointerId(button);
            bool down = false;
            bool up = false;
            // A button with no state this frame keeps both flags false, so ProcessPress does
            // nothing for it.
            for (const PointerState& s : states) {
                if (s.id == id) {
                    down = s.downThisFrame;
                    up = s.upThisFrame;
                }
            }
            PointerEventData& data = DataFor(id);
            if (button > 0) {
                data.delta = left.delta;
                data.position = left.position;
                data.currentHit = left.currentHit;
            }
            // The mouse is over what it presses before the press.
            if (button == 0) ProcessMove(left, left.currentHit.object.get());
            ProcessPress(data, down, up);
            // Skipped on release, where ProcessPress has just ended the drag.
            if (input.GetMouseButton(button) && !up) ProcessDrag(data);
        }
        if (left.scrolled()) {
            SceneObject* target = GetEventHandler(left.currentHit.object.get(), EventKind::Scroll);
            if (target != nullptr) Execute(target, EventKind::Scroll, left);
        }
    }

    // Comes after the pointers, so an object selected by a press handler in this frame already
    // receives this frame's keys.
    SendKeyEvents();
}

void UiEventSystem::ProcessTouch(const PointerState& state) {
    PointerEventData& data = DataFor(state.id);
    data.delta = state.delta;
    data.position = state.position;
    data.scrollDelta = {};
    data.button = 0;
    RaycastInto(data);
    // A touch enters what it lands on before its press.
    if (state.downThisFrame) UpdateHover(data, data.currentHit.object.get());
    ProcessPress(data, state.downThisFrame, state.upThisFrame);
    if (!state.upThisFrame) {
        ProcessMove(data, data.currentHit.object.get());
        ProcessDrag(data);
        return;
    }
    // A touch exits after its release, and its data ends with it.
    UpdateHover(data, nullptr);
    // Destroys what data refers to, so nothing may use that reference after this line.
    pointers_.erase(state.id);
}

// Handlers may disable or destroy objects, so targets are held as Refs and
// looked up again after every call.
void UiEventSystem::ProcessPress(PointerEventData& data, bool down, bool up) {
    // Looked up anew on each use, since a handler may have destroyed the object in between.
    auto hit = [&] { return data.currentHit.object.get(); };
    // With down and up in one frame both blocks run in turn, so a quick tap still gives a full
    // press and release.
    if (down) {
        data.clickPending = true;
        // The way to the press point is not part of a drag; with a zero delta ProcessDrag sends no
        // Drag event in this frame.
        data.delta = {};
        data.dragging = false;
        // Reset before InitializePotentialDrag is sent below, so a handler that turns it off
        // affects this press only.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pressHit = data.currentHit;
        data.pressedObject = Ref<SceneObject>(hit());

        Ref<SceneObject> pressed(GetEventHandler(hit(), EventKind::PointerDown));
        if (pressed) Execute(pressed.get(), EventKind::PointerDown, data);
        Ref<SceneObject> clickHandler(GetEventHandler(hit(), EventKind::PointerClick));
        // An object that handles only clicks still becomes the press target, so it counts towards
        // multi-clicks and is sent PointerUp.
        if (!pressed) pressed = clickHandler;

        double now = world() != nullptr ? world()->clock().unscaledTime() : 0.0;
        // Measured from the previous press, not from the first: presses of one target at 10.0,
        // 10.2 and 10.4 s count 1, 2, 3, while a next one at 10.9 s starts again at 1. PointerDown
        // has already been sent, so its handler still sees the earlier count.
        if (pressed && data.previousPress == pressed && now - static_cast<double>(data.clickTime) < kMultiClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = static_cast<float>(now);

        data.pressTarget = pressed;
        data.previousPress = pressed;
        data.clickTarget = clickHandler;
        // Chosen once here and kept for the whole gesture, wherever the pointer goes.
        data.dragTarget = Ref<SceneObject>(GetEventHandler(hit(), EventKind::Drag));
        if (data.dragTarget) Execute(data.dragTarget.get(), EventKind::InitializePotentialDrag, data);
    }
    if (up) {
        if (data.pressTarget) Execute(data.pressTarget.get(), EventKind::PointerUp, data);
        // A click needs the same click handler under the pointer at release as at the press, and
        // no drag begun in between.
        Ref<SceneObject> clickNow(GetEventHandler(hit(), EventKind::PointerClick));
        if (data.clickPending && clickNow && data.clickTarget == clickNow)
            Execute(clickNow.get(), EventKind::PointerClick, data);
        // Drop is sent before EndDrag, while dragTarget and dragging are still set, so the drop
        // handler can see what is being dropped on it.
        bool wasDragging = data.dragging && static_cast<bool>(data.dragTarget);
        if (wasDragging) {
            Ref<SceneObject> dropTarget(GetEventHandler(hit(), EventKind::Drop));
            if (dropTarget) Execute(dropTarget.get(), EventKind::Drop, data);
        }
        data.clickPending = false;
        data.pressTarget.reset();
        data.pressedObject.reset();
        data.clickTarget.reset();
        // The target is tested again because the Drop handler may have destroyed it. Press and
        // click targets are already cleared when EndDrag runs.
        if (wasDragging && data.dragTarget) Execute(data.dragTarget.get(), EventKind::EndDrag, data);
        data.dragging = false;
        data.dragTarget.reset();
    }
}

void UiEventSystem::ProcessMove(PointerEventData& data, SceneObject* target) {
    UpdateHover(data, target);
}

void UiEventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.dragTarget) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        Execute(data.dragTarget.get(), EventKind::BeginDrag, data);
        data.dragging = true;
        // Once a drag begins, the release no longer counts as a click, even back over the same
        // object.
        data.clickPending = false;
        // A press target that is not the drag target is released now.
        if (data.pressTarget && !(data.pressTarget == data.dragTarget)) {
            // Clearing the target afterwards keeps ProcessPress from sending it a second PointerUp
            // at the real release.
            Execute(data.pressTarget.get(), EventKind::PointerUp, data);
            data.pressTarget.reset();
            data.pressedObject.reset();
        }
    }
    // A pointer held still sends no Drag. The frame that begins the drag can also send the first
    // one, and the target is tested again in case BeginDrag destroyed it.
    if (data.dragging && data.moved() && data.dragTarget)
        Execute(data.dragTarget.get(), EventKind::Drag, data);
}

// Sends exits and enters only for the part of the hierarchy that differs. Moving between two
// siblings exits one and enters the other, while their shared parent gets neither event.
void UiEventSystem::UpdateHover(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* oldEnter = data.hoverTarget.get();
    // Also covers a hovered object that was destroyed: its Ref reads null, the ancestors still
    // listed get their exit, and the new chain is then entered from its target up to the root.
    if (newEnter == nullptr || oldEnter == nullptr) {
        std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<SceneObject>& h : hovered)
            if (SceneObject* o = h.get()) Execute(o, EventKind::PointerExit, data);
        data.hoverTarget.reset();
        oldEnter = nullptr;
        if (newEnter == nullptr) return;
    }
    if (oldEnter == newEnter) return;
    SceneObject* common = CommonRoot(oldEnter, newEnter);
    // Both chains are collected first: handlers may change the hierarchy.
    std::vector<Ref<SceneObject>> leaving;
    for (SceneObject* t = oldEnter; t != nullptr && t != common; t = t->ParentObject()) leaving.emplace_back(t);
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* t = newEnter; t != nullptr && t != common; t = t->ParentObject()) chain.emplace_back(t);
    Ref<SceneObject> newRef(newEnter);
    for (const Ref<SceneObject>& t : leaving) {
        data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), t), data.hovered.end());
        if (SceneObject* o = t.get()) Execute(o, EventKind::PointerExit, data);
    }
    // Set between the two loops, so exit handlers still see the old target and enter handlers the
    // new one.
    data.hoverTarget = newRef;
    for (const Ref<SceneObject>& t : chain) {
        if (SceneObject* o = t.get()) {
            Execute(o, EventKind::PointerEnter, data);
            data.hovered.push_back(t);
        }
    }
}

void UiEventSystem::SendKeyEvents() {
    if (!selected_) return;
    World* w = world();
    if (w == nullptr) return;
    UiEventData base(this);
    // Sent on each processed frame with a selection, even when navigation events are turned off.
    Execute(selected_.get(), EventKind::UpdateSelected, base);
    if (!sendNavigationEvents_) return;
    const InputState& input = w->input();
    struct Arrow {
        KeyCode key;
        MoveDirection dir;
        Vector2 vector;
    };
    static constexpr Arrow kArrows[] = {
        {KeyCode::LeftArrow, MoveDirection::Left, {-1.0f, 0.0f}},
        {KeyCode::RightArrow, MoveDirection::Right, {1.0f, 0.0f}},
        {KeyCode::UpArrow, MoveDirection::Up, {0.0f, 1.0f}},
        {KeyCode::DownArrow, MoveDirection::Down, {0.0f, -1.0f}},
    };
    // At most one move per frame, the first match in table order: Left and Up pressed together
    // send only Left.
    for (const Arrow& a : kArrows) {
        if (!input.GetKeyDown(a.key)) continue;
        MoveEventData move(this);
        move.direction = a.dir;
        move.vector = a.vector;
        if (selected_) Execute(selected_.get(), EventKind::Move, move);
        break;
    }
    // The selection is read again here, so if a Move handler has just selected another object,
    // that one gets the Submit.
    if (input.GetKeyDown(KeyCode::Return) && selected_) {
        UiEventData submit(this);
        Execute(selected_.get(), EventKind::Submit, submit);
    }
    if (input.GetKeyDown(KeyCode::Escape) && selected_) {
        UiEventData cancel(this);
        Execute(selected_.get(), EventKind::Cancel, cancel);
    }
}

}  // namespace engine

ENGINE_REFLECT(engine::UiEventSystem, "engine.UiEventSystem") {
    using engine::UiEventSystem;
    // In screen pixels, as it is compared with the distance between two pointer positions.
    t.Property("dragThreshold", &UiEventSystem::dragThreshold, &UiEventSystem::SetDragThreshold);
    t.Property("sendNavigationEvents", &UiEventSystem::sendNavigationEvents, &UiEventSystem::SetSendNavigationEvents);
}
