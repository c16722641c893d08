/*
 * Ties the engine's static Screen, Clipboard and Application hooks to one SDL window. The
 * constructor installs the handlers and the destructor clears them; in between, a Screen mode
 * change arrives in ApplyMode and clipboard text passes through SDL. ReadDisplay carries data the
 * other way, from the window's display into Screen, and has to be called separately because the
 * constructor does not do it.
 */
#include "engine/platform/sdl_platform_services.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"

namespace engine {

SdlPlatformServices::SdlPlatformServices(SDL_Window* window) : window_(window) {
    // The lambda holds a raw this, so the handler must not outlive the object; the destructor
    // clears it.
    Screen::SetModeHandler([this](int w, int h, bool full) { ApplyMode(w, h, full); });
    Clipboard::SetHandler([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Log::Warning(std::string("Clipboard text not set: ") + SDL_GetError());
    });
    Clipboard::SetReader([]() -> std::optional<std::string> {
        if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
        // SDL allocates this text, so it is copied into a string and then released with SDL_free.
        char* text = SDL_GetClipboardText();
        if (text == nullptr) return std::nullopt;
        std::string out(text);
        SDL_free(text);
        return out;
    });
    Application::SetUrlOpener(&SdlPlatformServices::OpenUrl);
}

SdlPlatformServices::~SdlPlatformServices() {
    Screen::SetModeHandler(nullptr);
    Clipboard::SetHandler(nullptr);
    Clipboard::SetReader(nullptr);
    Application::SetUrlOpener(nullptr);
}

std::vector<Resolution> SdlPlatformServices::SortedModes(std::vector<Resolution> modes) {
    auto key = [](const Resolution& r) { return std::tie(r.width, r.height, r.refreshRate); };
    std::sort(modes.begin(), modes.end(), [&](const Resolution& a, const Resolution& b) { return key(a) < key(b); });
    // std::unique drops only neighbouring equals, so the sort has to come first.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    std::erase_if(modes, [](const Resolution& r) { return r.width <= 0 || r.height <= 0; });
    return modes;
}

void SdlPlatformServices::ReadDisplay() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) {
        Log::Warning(std::string("Display of the window unknown: ") + SDL_GetError());
        return;
    }
    std::vector<Resolution> modes;
    const int count = SDL_GetNumDisplayModes(display);
    // A negative count, SDL's error result, skips the loop and leaves the desktop mode below as
    // the fallback.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
        Screen::SetDesktopMode({desktop.w, desktop.h, desktop.refresh_rate});
        if (modes.empty()) modes.push_back({desktop.w, desktop.h, desktop.refresh_rate});
    }
    // With neither listed modes nor a desktop mode, Screen keeps the list it had.
    if (!modes.empty()) Screen::SetResolutions(SortedModes(std::move(modes)));
    float dpi = 0.0f;
    Screen::SetDpi(SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 ? dpi : 0.0f);
}

void SdlPlatformServices::ApplyMode(int width, int height, bool fullScreen) {
    if (window_ == nullptr) return;
    const bool wasFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Read before the switch, and only when coming from a window; a repeated full-screen request
    // would otherwise store the full-screen size.
    if (fullScreen && !wasFull) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Full-screen switch failed: ") + SDL_GetError());
    }
    // In desktop full screen the drawing area is the desktop's; the size
    // counts once the window is back in a frame. Either way the real size
    // comes back through the window's size-changed event.
    if (fullScreen) return;
    // Leaving full screen without a new size (the screen still holds the
    // desktop's, which desktop full screen draws at) gives the window its
    // size from before.
    SDL_DisplayMode desktop;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool desktopSize = display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
                             width == desktop.w && height == desktop.h;
    // A 900x500 window on a 1920x1080 desktop gets 1920x1080 here when full screen ends and goes
    // back to 900x500. The width stays 0 if no size was ever recorded, as when the window was
    // already full screen at the start; the requested size is then used.
    if (wasFull && desktopSize && windowedWidth_ > 0) {
        width = windowedWidth_;
        height = windowedHeight_;
    }
    SDL_SetWindowSize(window_, width, height);
}

bool SdlPlatformServices::OpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
