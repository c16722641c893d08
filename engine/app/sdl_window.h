#pragma once
// The game's window and its SDL renderer. Opening starts SDL's video
// subsystem; closing ends it again. The renderer is accelerated when asked
// for or left to choose and the system has one, else SDL's software
// renderer.

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

enum class RendererKind {
    Auto,         // accelerated when available, else software
    Software,     // SDL's software renderer
    Accelerated,  // an accelerated renderer; software (with a warning) when there is none
};

struct SdlWindowOptions {
    std::string title;
    // Window size in SDL's coordinates; zero or less: the design size,
    // scaled down to fit the desktop's usable area.
    int width = 0;
    int height = 0;
    int designWidth = 1920;
    int designHeight = 1080;
    RendererKind renderer = RendererKind::Auto;
    // Ask the accelerated renderer to present in step with the display.
    bool vsync = true;
};

class SdlWindow {
  public:
    // Why this run cannot open a window; empty when it may try: a display
    // is named (DISPLAY or WAYLAND_DISPLAY), or SDL_VIDEODRIVER chooses the
    // video driver.
    static std::string HeadlessReason();
    // Null, with the reason in `error`, when video, window or renderer
    // could not be made.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);
    // The largest size of the design's aspect that fits `usable` (never
    // larger than the design itself), for a window that fits the desktop.
    static void FitToArea(int designWidth, int designHeight, int usableWidth, int usableHeight, int& width,
                          int& height);
    // The window size (inside its frame) that fits the usable desktop area
    // with the frame: the frame's sizes when the window system told them
    // (top, left, bottom, right; all 0 when it did not), else room for a
    // title bar of kTitleBarAllowance pixels.
    static constexpr int kTitleBarAllowance = 40;
    struct Frame {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    static void FitToDesktop(int designWidth, int designHeight, int usableWidth, int usableHeight, Frame frame,
                             int& width, int& height);
    // The usable area of the first display (without panels); false when SDL
    // video is not running or the display does not tell.
    static bool UsableDesktopArea(int& width, int& height);

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The window's size in SDL's coordinates and its drawing area in pixels.
    void WindowSize(int& width, int& height) const;
    void PixelSize(int& width, int& height) const;
    // True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }
    // The SDL render driver in use ("software", "opengl", ...).
    const std::string& rendererName() const { return rendererName_; }

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool accelerated_ = false;
    std::string rendererName_;
};

}  // namespace engine
