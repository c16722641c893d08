#pragma once
// The windowed front end: the window and its renderer, the platform
// services over SDL, SDL's events turned into the engine's input and
// notices, and the drawing of each frame. The engine's run loop asks it for
// events before each frame; drawing runs as the loop's end-of-frame hook, so
// the frame order is the headless one with the drawing at step 8.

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
    // Opens the window for `world` and installs the platform services and
    // the drawing hook. Null, with the reason in `error`, when SDL video
    // cannot start.
    static std::unique_ptr<SdlFrontEnd> Open(World& world, const SdlWindowOptions& options, std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Handles the SDL events that arrived since the last call.
    void PumpEvents();
    // True while frames should wait: the window is minimised, or it lost
    // the focus and the application does not run in the background.
    bool ShouldIdle() const;
    // Sleeps until an event arrives or `milliseconds` pass.
    void WaitForEvents(int milliseconds);

    // The next frame's drawing also writes `path` as PNG (before
    // presenting); captureWritten() tells after that frame whether it was.
    void CaptureNextFrame(std::string path);
    bool captureDone() const { return captureDone_; }
    bool captureWritten() const { return captureWritten_; }

    SdlWindow& window() { return *window_; }
    SdlEventPump& pump() { return *pump_; }
    // True when presenting waits for the display, so no frame cap is
    // needed: an accelerated renderer with vsync. (SDL's software renderer
    // may claim vsync but never waits.)
    bool paced() const { return window_->vsync() && window_->accelerated(); }

  private:
    SdlFrontEnd() = default;
    void DrawFrame();

    World* world_ = nullptr;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlPlatformServices> services_;
    std::unique_ptr<SdlEventPump> pump_;
    std::unique_ptr<SdlSceneRenderer> scene_;
    int drawHook_ = 0;
    std::string capturePath_;
    bool captureDone_ = false;
    bool captureWritten_ = false;
};

}  // namespace engine
