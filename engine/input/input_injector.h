#pragma once
// Input injection for tests and scripts, on the current world. Every call
// queues events that apply at the next frame step 1 (multi-frame gestures
// spread over the following frames).

#include <string_view>

#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace engine {

class SceneObject;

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
    // Taps the screen point of the first active object of that name (or
    // path, as SceneObject::Find takes it). False, with an error in the log,
    // when there is no such object or no camera shows it.
    static bool TapObject(std::string_view nameOrPath, int pointerId = -1);
    // The screen point of an object's centre: a UI object's rectangle
    // centre through its canvas; else the centre of its 2D collider, 3D
    // collider or renderer bounds, or its position, through the main camera
    // when it shows the object's layer, else the topmost camera that does.
    // False when no camera shows it.
    static bool ScreenPointOf(const SceneObject& object, Vector2& screen);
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
