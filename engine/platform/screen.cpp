/*
 * Holds the state of the screen in one process-wide object and tells interested code when it
 * changes. SetResolution() stores the mode, then the size with a notice to the size listeners, and
 * last calls the mode handler; SetFullScreen() calls just the handler, and SetSize() just the
 * listeners. Callbacks are copied before they are called, so they may change the registrations,
 * and their standard exceptions end in the log. There is no locking, so calls must not overlap
 * between threads.
 */
#include "engine/platform/screen.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace engine {

namespace {

std::vector<Resolution> HeadlessModes() {
    return {{1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
}

struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    bool fullScreen = false;
    Resolution desktop{1920, 1080, 60};
    std::vector<Resolution> modes = HeadlessModes();
    Screen::ModeHandler handler;
    // The id is stored beside the callback because std::function objects cannot be compared for
    // removal. The vector keeps the order of adding.
    std::vector<std::pair<int, Screen::SizeListener>> sizeListeners;
};

// Kept through ResetForTests, so an id handed out before a reset never names
// a listener added after it.
int nextListenerId = 1;

ScreenState& State() {
    static ScreenState state;
    return state;
}

void NotifyHandler() {
    auto& s = State();
    if (!s.handler) return;
    const auto handler = s.handler;  // it may replace itself
    try {
        handler(s.width, s.height, s.fullScreen);
    } catch (const std::exception& e) {
        Log::Error(std::string("Screen mode handler: ") + e.what());
    }
}

// Stores the size and tells the size listeners when it changed.
void StoreSize(int width, int height) {
    auto& s = State();
    if (s.width == width && s.height == height) return;
    // Stored before the listeners run, so one that asks Screen::width() already gets the new size.
    s.width = width;
    s.height = height;
    // A copy, so listeners may add or remove listeners while called.
    const auto listeners = s.sizeListeners;
    // A listener removed by an earlier one in this round is still called once, because the loop
    // runs over the copy.
    for (const auto& [id, listener] : listeners) {
        try {
            listener(width, height);
        } catch (const std::exception& e) {
            Log::Error(std::string("Screen size listener: ") + e.what());
        }
    }
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
bool Screen::fullScreen() { return State().fullScreen; }

Resolution Screen::currentResolution() {
    const auto& s = State();
    // The refresh rate still comes from the desktop mode: 1280x720 in full screen on a 60 Hz
    // desktop reads as 1280x720 at 60.
    if (s.fullScreen) return {s.width, s.height, s.desktop.refreshRate};
    return s.desktop;
}

const std::vector<Resolution>& Screen::resolutions() { return State().modes; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Checked first, so a refused call leaves the full-screen flag unchanged too.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen resolution refused: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // Set before the size, so size listeners see the new mode.
    State().fullScreen = fullScreen;
    StoreSize(width, height);
    NotifyHandler();
}

void Screen::SetFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
    NotifyHandler();
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size refused: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // The mode handler is not called here, so a handler may report its window's size back without
    // starting a loop.
    StoreSize(width, height);
}

void Screen::SetDpi(float dpi) { State().dpi = dpi < 0 ? 0.0f : dpi; }
void Screen::SetDesktopMode(Resolution mode) { State().desktop = mode; }
void Screen::SetResolutions(std::vector<Resolution> modes) { State().modes = std::move(modes); }
void Screen::SetModeHandler(ModeHandler handler) { State().handler = std::move(handler); }

int Screen::AddSizeListener(SizeListener listener) {
    auto& s = State();
    const int id = nextListenerId++;
    // An empty callback still uses up an id but is not stored, as calling it would throw. Removing
    // that id later does nothing.
    if (listener) s.sizeListeners.emplace_back(id, std::move(listener));
    return id;
}

void Screen::RemoveSizeListener(int id) {
    auto& listeners = State().sizeListeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// Replaces all settings and callbacks at once. The id counter lies outside the struct and goes on
// counting.
void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace engine
