#include "engine/input/input_injector.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
InputState* S() {
    World* w = World::Current();
    if (w == nullptr) {
        Log::Error("Input injection without a world");
        return nullptr;
    }
    return &w->input();
}

void Pointer(InputEvent::Type type, int id, Vector2 pos, int later) {
    if (InputState* s = S()) {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = pos;
        s->Queue(e, later);
    }
}

void KeyEvent(InputEvent::Type type, KeyCode key, int later) {
    if (InputState* s = S()) {
        InputEvent e;
        e.type = type;
        e.key = key;
        s->Queue(e, later);
    }
}
}  // namespace

void InputInjector::PointerDown(int pointerId, Vector2 position) {
    Pointer(InputEvent::Type::PointerDown, pointerId, position, 0);
}
void InputInjector::PointerMove(int pointerId, Vector2 position) {
    Pointer(InputEvent::Type::PointerMove, pointerId, position, 0);
}
void InputInjector::PointerUp(int pointerId, Vector2 position) {
    Pointer(InputEvent::Type::PointerUp, pointerId, position, 0);
}
void InputInjector::MouseMove(Vector2 position) {
    Pointer(InputEvent::Type::PointerMove, -1, position, 0);
}

void InputInjector::Tap(Vector2 position, int pointerId) {
    Pointer(InputEvent::Type::PointerDown, pointerId, position, 0);
    Pointer(InputEvent::Type::PointerUp, pointerId, position, 1);
}

void InputInjector::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    steps = std::max(1, steps);
    Pointer(InputEvent::Type::PointerDown, pointerId, from, 0);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Pointer(InputEvent::Type::PointerMove, pointerId, Vector2::LerpUnclamped(from, to, t), i);
    }
    Pointer(InputEvent::Type::PointerUp, pointerId, to, steps + 1);
}

void InputInjector::KeyDown(KeyCode key) {
    KeyEvent(InputEvent::Type::KeyDown, key, 0);
}
void InputInjector::KeyUp(KeyCode key) {
    KeyEvent(InputEvent::Type::KeyUp, key, 0);
}

void InputInjector::Key(KeyCode key) {
    KeyEvent(InputEvent::Type::KeyDown, key, 0);
    KeyEvent(InputEvent::Type::KeyUp, key, 1);
}

void InputInjector::Back() {
    Key(KeyCode::Escape);
}

void InputInjector::Scroll(Vector2 delta) {
    if (InputState* s = S()) {
        InputEvent e;
        e.type = InputEvent::Type::Scroll;
        e.scroll = delta;
        s->Queue(e, 0);
    }
}

}  // namespace engine
