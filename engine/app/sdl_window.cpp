/*
 * Opens a window with a renderer and works out how large it may be on the desktop. Open starts SDL
 * video first, because the desktop area can only be asked for after that, then sizes and creates
 * the window, corrects the size once the real frame is known, and finally creates the renderer.
 * FitToArea and FitToDesktop are plain arithmetic with no SDL calls. The object owns what Open has
 * made so far, so an early return cleans up through the destructor.
 */
#include "engine/app/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/log/log.h"

namespace engine {

namespace {
// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}
}  // namespace

std::string SdlWindow::HeadlessReason() {
    if (EnvSet("SDL_VIDEODRIVER")) return {};
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return {};
}

// Keeps the aspect by using one scale for both sides, the smallest of 1 and the two ratios. A
// 1920x1080 design in a 960x1000 area gives ratios 0.5 and about 0.93, so the result is 960x540.
// An unknown area (zero or less) leaves the design size unscaled.
void SdlWindow::FitToArea(int designWidth, int designHeight, int usableWidth, int usableHeight, int& width,
                          int& height) {
    width = std::max(designWidth, 1);
    height = std::max(designHeight, 1);
    if (usableWidth <= 0 || usableHeight <= 0) return;
    const double scale = std::min({1.0, static_cast<double>(usableWidth) / width,
                                   static_cast<double>(usableHeight) / height});
    // Rounding down keeps the size within the area, and the floor of 1 keeps a very flat or narrow
    // design from reaching zero.
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}

// Takes the frame off the usable area before fitting. With no frame told and 1000x580 usable, the
// allowance of 40 leaves 1000x540, and a 1920x1080 design becomes 960x540. An unknown area is
// passed on untouched, since subtracting from it and clamping to 1 would turn it into a real, tiny
// area.
void SdlWindow::FitToDesktop(int designWidth, int designHeight, int usableWidth, int usableHeight, Frame frame,
                             int& width, int& height) {
    const bool told = frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0;
    if (!told) frame = Frame{kTitleBarAllowance, 0, 0, 0};
    if (usableWidth > 0 && usableHeight > 0) {
        usableWidth = std::max(1, usableWidth - std::max(0, frame.left) - std::max(0, frame.right));
        usableHeight = std::max(1, usableHeight - std::max(0, frame.top) - std::max(0, frame.bottom));
    }
    FitToArea(designWidth, designHeight, usableWidth, usableHeight, width, height);
}

// When SDL video is not running or the query fails, the outputs keep the caller's values; Open
// relies on this by starting both at 0.
bool SdlWindow::UsableDesktopArea(int& width, int& height) {
    SDL_Rect area;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayUsableBounds(0, &area) != 0) return false;
    width = area.w;
    height = area.h;
    return width > 0 && height > 0;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after SDL video has started, so the destructor ends the subsystem only if this
    // object started it.
    w->videoStarted_ = true;
    int width = options.width;
    int height = options.height;
    // One side of zero or less is enough to drop both requested sides and use the fitted design
    // size.
    const bool fitted = width <= 0 || height <= 0;
    int usableW = 0;
    int usableH = 0;
    if (fitted) {
        UsableDesktopArea(usableW, usableH);
        FitToDesktop(options.designWidth, options.designHeight, usableW, usableH, {}, width, height);
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE);
    if (w->window_ == nullptr) {
        error = std::string("window not made: ") + SDL_GetError();
        return nullptr;
    }
    Frame frame;
    // Frame sizes can be asked for only once the window exists, so the first fit used the title
    // bar allowance. An explicitly requested size is never corrected here, and a reported frame of
    // all zeros gives the first size again, so nothing is resized.
    if (fitted && usableW > 0 &&
        SDL_GetWindowBordersSize(w->window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0) {
        // The frame is known now: the window and its frame fill at most the
        // usable area, exactly.
        int exactW = width;
        int exactH = height;
        FitToDesktop(options.designWidth, options.designHeight, usableW, usableH, frame, exactW, exactH);
        if (exactW != width || exactH != height) {
            SDL_SetWindowSize(w->window_, exactW, exactH);
            SDL_SetWindowPosition(w->window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    // Auto falls back to software silently; only an explicit request for acceleration logs the
    // warning. Either way renderer_ stays null and the next block makes the software renderer.
    if (options.renderer != RendererKind::Software) {
        const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
        if (w->renderer_ == nullptr) {
            const std::string why = SDL_GetError();
            if (options.renderer == RendererKind::Accelerated)
                Log::Warning("No accelerated renderer (" + why + "); using the software renderer");
        }
    }
    if (w->renderer_ == nullptr) {
        // The software renderer draws into the window's surface; SDL would
        // otherwise show that surface through a GL texture of its own, which
        // costs more than the drawing itself. The environment may still ask
        // for it (SDL_FRAMEBUFFER_ACCELERATION).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w->renderer_ == nullptr) {
        error = std::string("renderer not made: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // Records what the renderer reports rather than what was requested, as the two can differ. If
    // the query fails, the name stays empty and both flags stay false.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->rendererName_ = info.name != nullptr ? info.name : "";
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    return w;
}

// Releases in reverse order of creation; the null checks cover an Open that stopped halfway.
SdlWindow::~SdlWindow() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::PixelSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) WindowSize(width, height);
}

}  // namespace engine
