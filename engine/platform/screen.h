#pragma once
// The screen the game draws on. Headless runs have a virtual 1920x1080
// display with a fixed list of modes; tests change the size at run time. A
// windowed front end installs a handler that applies resolution changes to
// the real window and reports the sizes back with SetSize. Size listeners
// hear every change of the drawing area's size (window resize, full screen,
// SetResolution), so layout that depends on it can be redone.

#include <functional>
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz

    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    // Size of the game's drawing area in pixels.
    static int width();
    static int height();
    // Dots per inch; 0 when the display does not tell.
    static float dpi();
    static bool fullScreen();
    // The display's current mode: the chosen size in full screen, else the
    // desktop mode.
    static Resolution currentResolution();
    // Modes the display offers, smallest first.
    static const std::vector<Resolution>& resolutions();

    // Switches size and full-screen mode. Sizes of zero or less are refused
    // with an error in the log.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetFullScreen(bool fullScreen);

    // The front end (or a test) reports the drawing area's size.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetDesktopMode(Resolution mode);
    static void SetResolutions(std::vector<Resolution> modes);

    // Called by SetResolution and SetFullScreen after the stored values
    // change, so a windowed front end can resize its window.
    using ModeHandler = std::function<void(int width, int height, bool fullScreen)>;
    static void SetModeHandler(ModeHandler handler);

    // Called with the new size whenever SetSize or SetResolution changes
    // the width or height (an unchanged size is not reported). Listeners run
    // in the order added; one may add or remove listeners while called, the
    // change takes effect from the next notice. An exception thrown by a
    // listener is logged and the others still run. AddSizeListener returns
    // an id for RemoveSizeListener; removing an unknown id does nothing.
    using SizeListener = std::function<void(int width, int height)>;
    static int AddSizeListener(SizeListener listener);
    static void RemoveSizeListener(int id);

    // Back to the headless defaults: 1920x1080 windowed, 96 dpi, the fixed
    // mode list, no handler, no size listeners.
    static void ResetForTests();
};

}  // namespace engine
