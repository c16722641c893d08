#pragma once
// The platform services of a windowed run, over SDL: the screen's mode
// changes reach the window, the display's modes and dpi fill the screen's
// lists, the clipboard is the desktop's and addresses open in the desktop's
// browser. The handlers are installed for the life of the object;
// destruction puts the headless behaviour back.

#include <string>
#include <vector>

#include "engine/platform/screen.h"

struct SDL_Window;

namespace engine {

class SdlPlatformServices {
  public:
    explicit SdlPlatformServices(SDL_Window* window);
    ~SdlPlatformServices();
    SdlPlatformServices(const SdlPlatformServices&) = delete;
    SdlPlatformServices& operator=(const SdlPlatformServices&) = delete;

    // Reads the window's display into Screen: its modes, desktop mode and dpi.
    void ReadDisplay();
    // A Screen mode change: desktop full screen, or a window of that size.
    // Leaving full screen with the full-screen size (SetFullScreen(false))
    // restores the window's size from before full screen.
    void ApplyMode(int width, int height, bool fullScreen);

    // The modes as Screen lists them: smallest first (by width, then height,
    // then refresh rate), each once.
    static std::vector<Resolution> SortedModes(std::vector<Resolution> modes);
    // Launches an address with the desktop's opener (no shell involved).
    static bool OpenUrl(const std::string& url, std::string& error);

  private:
    SDL_Window* window_;
    // The window's size before it went full screen.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace engine
