#pragma once
// Turns SDL's events into the engine's: pointer and key events queued on the
// world's input state (the same queue injection uses, applied at the next
// frame step 1), screen size changes, and the host notices (focus, pause,
// quit, low memory).
//
// Pointers: the left, right and middle mouse buttons are pointers -1, -2,
// -3; each finger on a touch screen is the smallest free pointer id >= 0
// while it touches. Positions are drawing-area pixels from the lower left:
// mouse coordinates scale from window to pixel size and flip y; finger
// coordinates are fractions of the drawing area. Mouse events that SDL makes
// up from touches are dropped, so a finger counts once. F11 also switches
// desktop full screen on and off through Screen.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class SdlEventPump {
  public:
    explicit SdlEventPump(InputState& input);

    // The window's size in SDL's coordinates and its drawing area in pixels
    // (they differ on high-density displays).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Asked for the drawing area's pixel size after the window's size
    // changed; without it the pixel size follows the window size at the
    // current ratio.
    void SetPixelSizeQuery(std::function<void(int& width, int& height)> query);

    // Handles every pending SDL event.
    void PumpAll();
    // Handles one event.
    void Handle(const SDL_Event& event);

    // Host state as the window events left it.
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    int pixelWidth() const { return pixelWidth_; }
    // True once after the window was uncovered or resized (it needs drawing
    // even while frames wait).
    bool TakeRedraw() {
        const bool r = redraw_;
        redraw_ = false;
        return r;
    }
    int pixelHeight() const { return pixelHeight_; }

    // The window point (SDL's coordinates, origin upper left) whose mouse
    // events land on `pixel` (drawing-area pixels from the lower left): the
    // inverse of the mouse mapping above, for input pushed into SDL's queue.
    void WindowPointOf(Vector2 pixel, int& x, int& y) const;

    // The engine key for an SDL key; None for keys the engine does not know.
    static KeyCode KeyFor(SDL_Keycode key);

  private:
    void Queue(InputEvent::Type type, int pointerId, Vector2 position);
    void HandleWindow(const SDL_WindowEvent& e);
    Vector2 MousePixel(int x, int y) const;
    Vector2 FingerPixel(float x, float y) const;
    int FingerPointer(SDL_FingerID finger, bool begin);
    void ReleaseFinger(SDL_FingerID finger);

    InputState& input_;
    std::function<void(int&, int&)> pixelSizeQuery_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    bool focused_ = true;
    bool minimized_ = false;
    bool redraw_ = false;
    // Pointer id i is held by fingers_[i] while that finger touches.
    struct Finger {
        SDL_FingerID id = 0;
        bool active = false;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine
