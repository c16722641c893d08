#pragma once
// The windowed front end: the window and its renderer, the platform
// services over SDL, SDL's events turned into the engine's input and
// notices, and the drawing of each frame. The engine's run loop asks it for
// events before each frame and has it draw and present once the frame has
// run, so the frame order is the headless one with the drawing as the very
// last part of step 8, after every end-of-frame hook.

#include <memory>
#include <string>

#include "engine/app/sdl_event_pump.h"
#include "engine/app/sdl_window.h"
#include "engine/platform/sdl_platform_services.h"

namespace engine {

class World;
class SdlSceneRenderer;

class SdlFrontEnd {
  public:
    // Opens the window for `world` and installs the platform services. Null,
    // with the reason in `error`, when SDL video cannot start.
    static std::unique_ptr<SdlFrontEnd> Open(World& world, const SdlWindowOptions& options, std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Handles the SDL events that arrived since the last call.
    void PumpEvents();
    // True while frames should wait: the window is minimised, or it lost
    // the focus and the application does not run in the background.
    bool ShouldIdle() const;
    // Sleeps until an event arrives or `milliseconds` pass, and handles it;
    // a window uncovered meanwhile is drawn again (without a frame).
    void WaitForEvents(int milliseconds);

    // Draws the world as it stands and presents it. With `screenshotPath`
    // the drawing is also written as PNG before presenting (after it the
    // back buffer's content is undefined on some renderers); false when
    // that write failed (logged).
    bool DrawFrame(const std::string& screenshotPath = {});

    SdlWindow& window() { return *window_; }
    SdlEventPump& pump() { return *pump_; }
    // True when presenting waits for the display, so no frame cap is
    // needed: an accelerated renderer with vsync. (SDL's software renderer
    // may claim vsync but never waits.)
    bool paced() const { return window_->vsync() && window_->accelerated(); }

  private:
    SdlFrontEnd() = default;

    World* world_ = nullptr;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlPlatformServices> services_;
    std::unique_ptr<SdlEventPump> pump_;
    std::unique_ptr<SdlSceneRenderer> scene_;
};

}  // namespace engine
