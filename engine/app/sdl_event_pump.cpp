/*
 * Translates SDL events into the engine's input events, application notices and screen size.
 * PumpAll empties SDL's queue and Handle sorts the events: pointer, wheel and key events are put
 * into the InputState, while window, quit and low memory events lead to Application or Screen.
 * Positions are converted with the sizes last stored by SetSizes, so these have to be kept current
 * for clicks to land where they are seen. focused_ and minimized_ hold the last known window
 * state, against which repeated window events are filtered.
 */
#include "engine/app/sdl_event_pump.h"

#include <cmath>
#include <utility>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace engine {

SdlEventPump::SdlEventPump(InputState& input) : input_(input) {}

void SdlEventPump::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes below 1 are replaced, because the conversions divide by them. A missing pixel size
    // falls back to the window size, which means a scale of 1.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : windowWidth_;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : windowHeight_;
}

void SdlEventPump::SetPixelSizeQuery(std::function<void(int&, int&)> query) { pixelSizeQuery_ = std::move(query); }

void SdlEventPump::PumpAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

Vector2 SdlEventPump::MousePixel(int x, int y) const {
    // SDL counts rows from the top; the engine's screen space starts at the
    // bottom row.
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    // In a 960x540 window with 1920x1080 pixels the scale is 2, so the top row 0 becomes 1079 and
    // row 100 becomes 1079 - 200 = 879.
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(pixelHeight_ - 1) - static_cast<float>(y) * sy);
}

// The inverse of MousePixel, rounded to the nearest window point: with a 540 high window and 1080
// pixel rows, pixel row 879 gives (1079 - 879) / 2 = 100.
void SdlEventPump::WindowPointOf(Vector2 pixel, int& x, int& y) const {
    const float sx = static_cast<float>(windowWidth_) / static_cast<float>(pixelWidth_);
    const float sy = static_cast<float>(windowHeight_) / static_cast<float>(pixelHeight_);
    x = static_cast<int>(std::lround(pixel.x * sx));
    y = static_cast<int>(std::lround((static_cast<float>(pixelHeight_ - 1) - pixel.y) * sy));
}

// SDL gives finger positions as fractions of the window from its top left corner, so the window
// size plays no part: (0.25, 0.25) on 1920x1080 pixels becomes (480, 810).
Vector2 SdlEventPump::FingerPixel(float x, float y) const {
    return Vector2(x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_));
}

// Maps SDL's finger id to a small pointer id, the index of its slot. The index stays with the
// finger until release and is then reused, lowest first: with fingers on 0 and 1, lifting the
// first lets the next touch take 0 while the other keeps 1. begin is true for a finger going down;
// otherwise an unknown finger gives -1 and the caller drops the event.
int SdlEventPump::FingerPointer(SDL_FingerID finger, bool begin) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].active && fingers_[i].id == finger) return static_cast<int>(i);
    if (!begin) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].active) {
            fingers_[i] = {finger, true};
            return static_cast<int>(i);
        }
    }
    fingers_.push_back({finger, true});
    return static_cast<int>(fingers_.size() - 1);
}

// The slot is marked free and not erased, since erasing it would shift the indexes of fingers
// still down.
void SdlEventPump::ReleaseFinger(SDL_FingerID finger) {
    for (Finger& f : fingers_)
        if (f.active && f.id == finger) f.active = false;
}

void SdlEventPump::Queue(InputEvent::Type type, int pointerId, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.pointerId = pointerId;
    e.position = position;
    input_.Queue(e);
}

KeyCode SdlEventPump::KeyFor(SDL_Keycode key) {
    // Letters, digits and function keys are mapped by offset, which needs both enumerations to run
    // without gaps over these ranges: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a device's back button is the back key too
            return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        // Handle drops KeyCode::None, so a key missing from this table does not reach the
        // InputState.
        default: return KeyCode::None;
    }
}

void SdlEventPump::HandleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // SDL reports every size change (user, full screen, SetWindowSize)
            // with this event; the drawing area is asked for afterwards.
            const float rx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
            const float ry = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
            // The old scale gives an estimate in case no query is set: a window 960 wide with 1920
            // pixels, resized to 1000, is taken to have 2000. The query can then overwrite it.
            int pw = static_cast<int>(std::lround(static_cast<float>(e.data1) * rx));
            int ph = static_cast<int>(std::lround(static_cast<float>(e.data2) * ry));
            if (pixelSizeQuery_) pixelSizeQuery_(pw, ph);
            // An empty size is ignored as a whole, leaving the earlier sizes in place for the
            // conversions.
            if (e.data1 <= 0 || e.data2 <= 0 || pw <= 0 || ph <= 0) return;
            SetSizes(e.data1, e.data2, pw, ph);
            Screen::SetSize(pw, ph);
            redraw_ = true;
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The notice goes out on a change of state alone, so a repeated event does not post it
            // twice. The pause notices below work the same way with minimized_.
            if (!focused_) Application::PostNotice({AppNotice::Kind::Focus, true});
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (focused_) Application::PostNotice({AppNotice::Kind::Focus, false});
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) Application::PostNotice({AppNotice::Kind::Pause, true});
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) Application::PostNotice({AppNotice::Kind::Pause, false});
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // SDL sends SDL_QUIT after the close of its last window, so this case and that one
            // both check first whether a quit is already requested.
            if (!Application::QuitRequested()) Application::SimulateQuit();
            break;
        default:
            break;
    }
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. They are dropped here and in the two
            // cases below, because the finger events already report the same touch.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            int button = -1;
            if (event.button.button == SDL_BUTTON_LEFT) button = 0;
            if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return;
            Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                  MousePointerId(button), MousePixel(event.button.x, event.button.y));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 at = MousePixel(event.motion.x, event.motion.y);
            // One move per held button, so each pointer's drag follows; a
            // plain move (hover) still moves the mouse position.
            constexpr Uint32 kMasks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
            bool any = false;
            for (int b = 0; b < 3; ++b) {
                if ((event.motion.state & kMasks[b]) == 0) continue;
                Queue(InputEvent::Type::PointerMove, MousePointerId(b), at);
                any = true;
            }
            if (!any) Queue(InputEvent::Type::PointerMove, MousePointerId(0), at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            InputEvent e;
            e.type = InputEvent::Type::Scroll;
            float dx = event.wheel.preciseX;
            float dy = event.wheel.preciseY;
            // A flipped wheel reports its values negated, so they are turned back to give both
            // kinds of wheel one direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            e.scroll = Vector2(dx, dy);
            input_.Queue(e);
            break;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerPointer(event.tfinger.fingerId, true);
            Queue(InputEvent::Type::PointerDown, id, FingerPixel(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerPointer(event.tfinger.fingerId, false);
            if (id >= 0) Queue(InputEvent::Type::PointerMove, id, FingerPixel(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            // The slot is looked up first and released after queuing, so the up event carries the
            // same pointer id as its down.
            const int id = FingerPointer(event.tfinger.fingerId, false);
            if (id < 0) return;
            Queue(InputEvent::Type::PointerUp, id, FingerPixel(event.tfinger.x, event.tfinger.y));
            ReleaseFinger(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat as further downs; the engine wants one down
            // per press.
            if (event.type == SDL_KEYDOWN && event.key.repeat != 0) return;
            // keysym.sym follows the keyboard layout, so the letter the key stands for counts, not
            // its position.
            const KeyCode key = KeyFor(event.key.keysym.sym);
            if (key == KeyCode::None) return;
            // F11 switches between the window and desktop full screen (the
            // game still sees the key).
            if (key == KeyCode::F11 && event.type == SDL_KEYDOWN) Screen::SetFullScreen(!Screen::fullScreen());
            InputEvent e;
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = key;
            input_.Queue(e);
            break;
        }
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_QUIT:
            if (!Application::QuitRequested()) Application::SimulateQuit();
            break;
        case SDL_APP_LOWMEMORY:
            Application::PostNotice({AppNotice::Kind::LowMemory, true});
            break;
        default:
            break;
    }
}

}  // namespace engine
