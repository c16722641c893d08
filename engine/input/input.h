#pragma once
// Polled input. InputState is the World's instance; Input is the static
// facade game code reads. Raw events (from the injector in tests and
// scripts, from SDL when windowed) are queued and applied at the next frame
// step 1; the state then holds for the whole frame.
//
// Pointers: mouse buttons 0/1/2 are pointer ids -1/-2/-3; touches are ids
// >= 0 and use button 0; the first touch also drives mouse button 0 and
// the mouse position. Positions are in pixels, origin lower-left.

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    BackQuote,
    Count
};

// Pointer id of a mouse button (0, 1, 2 -> -1, -2, -3).
constexpr int MousePointerId(int button) {
    return -1 - button;
}
// "No pointer" (the no-drag value).
constexpr int kNoPointer = INT32_MIN;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };
    Type type = Type::PointerMove;
    int pointerId = -1;
    Vector2 position;
    KeyCode key = KeyCode::None;
    Vector2 scroll;
};

// One pointer as seen in this frame (for the UI event system).
struct PointerState {
    int id = -1;
    Vector2 position;
    Vector2 delta;         // movement this frame
    bool pressed = false;  // held after this frame's events
    bool downThisFrame = false;
    bool upThisFrame = false;
};

class InputState {
  public:
    // Queues a raw event for the step 1 that is `framesLater` frames after
    // the next one (0: the next step 1).
    void Queue(const InputEvent& event, int framesLater = 0);
    // Step 1: clears the per-frame flags and applies the events due.
    void ApplyQueued();
    // Drops all queued events and state (tests).
    void Reset();

    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return Vector3(mousePosition_.x, mousePosition_.y, 0.0f); }
    Vector2 mouseScrollDelta() const { return scroll_; }

    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // The back key: Escape went down this frame.
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began; a default Touch when out of range.
    Touch GetTouch(int index) const;

    // The events applied at this frame's step 1, in order.
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
    // Pointers pressed now or released this frame.
    std::vector<PointerState> pointers() const;
    bool pendingEvents() const { return !queue_.empty(); }

  private:
    struct Queued {
        InputEvent event;
        int framesLater;
    };
    struct Pointer {
        PointerState state;
        std::int64_t order = 0;
        bool endedLastFrame = false;
    };
    void Apply(const InputEvent& e);
    Pointer* FindPointer(int id);
    const Pointer* FirstTouch() const;

    std::vector<Queued> queue_;
    std::vector<InputEvent> frameEvents_;
    std::vector<Pointer> pointers_;
    std::vector<Touch> touches_;
    std::int64_t nextOrder_ = 1;
    Vector2 mousePosition_;
    Vector2 scroll_;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    std::vector<bool> keyHeld_ = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
    std::vector<bool> keyDown_ = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
    std::vector<bool> keyUp_ = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
};

// Static access to the current world's input state (all false without one).
class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool backKeyDown();
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace engine
