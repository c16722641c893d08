#pragma once
// Input injection for tests and scripts, on the current world. Every call
// queues events that apply at the next frame step 1 (multi-frame gestures
// spread over the following frames).

#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace engine {

class InputInjector {
  public:
    // Pointer by id: -1/-2/-3 mouse buttons 0/1/2, >= 0 touches.
    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    // Moves the mouse without a button (hover).
    static void MouseMove(Vector2 position);
    // Down at the next step 1, up at the one after.
    static void Tap(Vector2 position, int pointerId = -1);
    // Down at `from`, `steps` moves towards `to` on the following frames
    // (the last at `to`), then up at `to` one frame later.
    static void Drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = -1);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down at the next step 1, up at the one after.
    static void Key(KeyCode key);
    // The back key (Escape pressed and released).
    static void Back();
    static void Scroll(Vector2 delta);
};

}  // namespace engine
