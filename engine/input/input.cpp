/*
 * Turns queued raw events into input state that stays fixed for a frame. Queue stores events with
 * a countdown; ApplyQueued, run once per frame, clears the one-frame flags, applies what is due
 * through Apply, then rebuilds the touch list. Pointers, mouse buttons and keys each keep a held
 * state plus down and up edges, and touches also feed the mouse state. The static Input functions
 * read the current world's instance and give false, zero or default values when there is no world.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
// Index into the key vectors, or -1 for None, Count and values outside the enum, which callers
// treat as a key that is never down.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return (i > 0 && i < static_cast<int>(KeyCode::Count)) ? i : -1;
}
// Touches map to button 0; mouse ids -1, -2, -3 map to 0, 1, 2. An id of -4 gives 3, which Apply
// rejects before it indexes the three-element arrays.
int ButtonOf(int pointerId) {
    return pointerId >= 0 ? 0 : -1 - pointerId;
}
}  // namespace

void InputState::Queue(const InputEvent& event, int framesLater) {
    // The clamp matters: ApplyQueued fires an event only at exactly 0, so a negative count would
    // keep falling and never fire.
    queue_.push_back({event, std::max(0, framesLater)});
}

void InputState::Reset() {
    *this = InputState();
}

// The order counts: edges are cleared before events set new ones, and touches are built last so
// that they show the result of all events of the frame.
void InputState::ApplyQueued() {
    // Per-frame flags.
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
    std::fill(keyDown_.begin(), keyDown_.end(), false);
    std::fill(keyUp_.begin(), keyUp_.end(), false);
    scroll_ = {};
    frameEvents_.clear();
    // Pointers released last frame are gone; the others start still.
    pointers_.erase(
        std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.endedLastFrame; }),
        pointers_.end());
    for (Pointer& p : pointers_) {
        p.state.delta = {};
        p.state.downThisFrame = false;
        p.state.upThisFrame = false;
        // Marks a released pointer for removal at the next call. One released in frame 10 is
        // marked in 11 and erased in 12; in between, pointers() and the touch list skip it as
        // neither pressed nor just released.
        if (!p.state.pressed) p.endedLastFrame = true;
    }
    // Due events, in queue order.
    std::vector<Queued> later;
    for (Queued& q : queue_) {
        if (q.framesLater == 0) {
            Apply(q.event);
            // Records every due event, even one that Apply ignored, such as a repeated key down.
            frameEvents_.push_back(q.event);
        } else {
            --q.framesLater;
            later.push_back(q);
        }
    }
    queue_ = std::move(later);
    // Touch list for polling.
    touches_.clear();
    std::vector<const Pointer*> touchPointers;
    for (const Pointer& p : pointers_)
        if (p.state.id >= 0 && (p.state.pressed || p.state.upThisFrame)) touchPointers.push_back(&p);
    // pointers_ is in storage order, and a reused entry gets a new order number on each press, so
    // sorting is what puts touches in the order they began.
    std::sort(touchPointers.begin(), touchPointers.end(),
              [](const Pointer* a, const Pointer* b) { return a->order < b->order; });
    for (const Pointer* p : touchPointers) {
        Touch t;
        t.fingerId = p->state.id;
        t.position = p->state.position;
        t.deltaPosition = p->state.delta;
        // Began is tested first, so a touch that goes down and up, or down and moves, within one
        // frame reports Began.
        if (p->state.downThisFrame) {
            t.phase = TouchPhase::Began;
        } else if (p->state.upThisFrame) {
            t.phase = TouchPhase::Ended;
        } else if (p->state.delta.sqrMagnitude() > 0.0f) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
}

InputState::Pointer* InputState::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.state.id == id) return &p;
    return nullptr;
}

// The held touch with the lowest order number. When it lifts, the next oldest held touch takes its
// place and its moves then steer mousePosition_.
const InputState::Pointer* InputState::FirstTouch() const {
    const Pointer* first = nullptr;
    for (const Pointer& p : pointers_)
        if (p.state.id >= 0 && p.state.pressed && (first == nullptr || p.order < first->order)) first = &p;
    return first;
}

void InputState::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            int button = ButtonOf(e.pointerId);
            if (button > 2) return;
            // A touch drives button 0 only while it is the first touch.
            bool drivesMouse = e.pointerId < 0 || FirstTouch() == nullptr;
            Pointer* p = FindPointer(e.pointerId);
            if (p == nullptr) {
                pointers_.push_back({});
                p = &pointers_.back();
                p->state.id = e.pointerId;
                // Starting at the event's position makes the delta below zero for a new pointer.
                p->state.position = e.position;
            }
            p->order = nextOrder_++;
            p->endedLastFrame = false;
            p->state.delta += e.position - p->state.position;
            p->state.position = e.position;
            // From here on FirstTouch counts this touch, so drivesMouse had to be worked out
            // before.
            p->state.pressed = true;
            p->state.downThisFrame = true;
            if (drivesMouse) {
                mouseHeld_[button] = true;
                mouseDown_[button] = true;
                mousePosition_ = e.position;
            }
            break;
        }
        case InputEvent::Type::PointerMove: {
            if (Pointer* p = FindPointer(e.pointerId)) {
                // Deltas add up over the frame: from x 10, moves to 14 and then 20 give 4 + 6 =
                // 10.
                p->state.delta += e.position - p->state.position;
                p->state.position = e.position;
            }
            if (e.pointerId < 0) {
                mousePosition_ = e.position;
            } else if (const Pointer* first = FirstTouch();
                       first != nullptr && first->state.id == e.pointerId) {
                mousePosition_ = e.position;
            }
            break;
        }
        case InputEvent::Type::PointerUp: {
            int button = ButtonOf(e.pointerId);
            if (button > 2) return;
            // Taken before pressed is cleared, since FirstTouch would otherwise pass over the very
            // touch being released.
            const Pointer* first = FirstTouch();
            bool drivesMouse = e.pointerId < 0 || (first != nullptr && first->state.id == e.pointerId);
            Pointer* p = FindPointer(e.pointerId);
            if (p == nullptr || !p->state.pressed) return;  // an up without a down is ignored
            p->state.delta += e.position - p->state.position;
            p->state.position = e.position;
            p->state.pressed = false;
            p->state.upThisFrame = true;
            if (drivesMouse) {
                mouseHeld_[button] = false;
                mouseUp_[button] = true;
                mousePosition_ = e.position;
            }
            break;
        }
        case InputEvent::Type::KeyDown: {
            int k = KeyIndex(e.key);
            // Repeats while the key is held are dropped, so keyDown_ marks only the change from up
            // to down.
            if (k < 0 || keyHeld_[k]) return;
            keyHeld_[k] = true;
            keyDown_[k] = true;
            break;
        }
        case InputEvent::Type::KeyUp: {
            int k = KeyIndex(e.key);
            if (k < 0 || !keyHeld_[k]) return;
            keyHeld_[k] = false;
            keyUp_[k] = true;
            break;
        }
        case InputEvent::Type::Scroll:
            scroll_ += e.scroll;
            break;
    }
}

bool InputState::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouseDown_[b];
}
bool InputState::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && mouseHeld_[b];
}
bool InputState::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && mouseUp_[b];
}

bool InputState::GetKeyDown(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && keyDown_[k];
}
bool InputState::GetKey(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && keyHeld_[k];
}
bool InputState::GetKeyUp(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && keyUp_[k];
}
// Mouse buttons count as keys here, and so does a touch that drives button 0.
bool InputState::anyKey() const {
    return std::find(keyHeld_.begin(), keyHeld_.end(), true) != keyHeld_.end() || mouseHeld_[0] ||
           mouseHeld_[1] || mouseHeld_[2];
}
bool InputState::anyKeyDown() const {
    return std::find(keyDown_.begin(), keyDown_.end(), true) != keyDown_.end() || mouseDown_[0] ||
           mouseDown_[1] || mouseDown_[2];
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= static_cast<int>(touches_.size())) return {};
    return touches_[index];
}

// Unlike the touch list, this includes mouse pointers with their negative ids and keeps storage
// order.
std::vector<PointerState> InputState::pointers() const {
    std::vector<PointerState> out;
    for (const Pointer& p : pointers_)
        if (p.state.pressed || p.state.upThisFrame) out.push_back(p.state);
    return out;
}

// --- facade ---

namespace {
// Looked up anew on each call, so the facade holds no pointer to a world that may have gone.
const InputState* S() {
    World* w = World::Current();
    return w ? &w->input() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) {
    return S() && S()->GetMouseButtonDown(b);
}
bool Input::GetMouseButton(int b) {
    return S() && S()->GetMouseButton(b);
}
bool Input::GetMouseButtonUp(int b) {
    return S() && S()->GetMouseButtonUp(b);
}
Vector3 Input::mousePosition() {
    return S() ? S()->mousePosition() : Vector3();
}
Vector2 Input::mouseScrollDelta() {
    return S() ? S()->mouseScrollDelta() : Vector2();
}
bool Input::GetKeyDown(KeyCode k) {
    return S() && S()->GetKeyDown(k);
}
bool Input::GetKey(KeyCode k) {
    return S() && S()->GetKey(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return S() && S()->GetKeyUp(k);
}
bool Input::anyKey() {
    return S() && S()->anyKey();
}
bool Input::anyKeyDown() {
    return S() && S()->anyKeyDown();
}
bool Input::backKeyDown() {
    return S() && S()->backKeyDown();
}
int Input::touchCount() {
    return S() ? S()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    return S() ? S()->GetTouch(index) : Touch{};
}

}  // namespace engine
