/*
 * Hands SDL events built by hand to the pump and checks what comes out at the far side: the
 * world's input, Screen, Application and the notices components receive. Small builders zero an
 * SDL_Event and fill just the fields a test needs, so no window or SDL queue takes part. Input
 * results show once the queue is applied, directly or by a world step, while size, focus and quit
 * state can be read as soon as Handle returns. Screen and Application keep static state, so the
 * fixture resets both before and after each test.
 */
#include "engine/app/sdl_event_pump.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/ui_event_system.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/testing/ui_test_util.h"

namespace engine {
namespace {

// `x` and `y` are window coordinates from the upper left. `which` names the mouse: 0 stands for an
// ordinary one, SDL_TOUCH_MOUSEID for events SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// `state` is a mask of the buttons held during the motion, such as SDL_BUTTON_LMASK, not a button
// number; 0 is a hover.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
}

// `x` and `y` are fractions of the drawing area counted from the upper left, so y = 0 is the top
// edge.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Sets the key code but leaves the scan code at zero, so these tests depend on the pump mapping by
// key code. A nonzero `repeat` marks a down event that comes from holding the key.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// `data1` and `data2` carry the new width and height for a size change; the other kinds used here
// leave them at 0.
SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Pumps SDL events straight into a world's input, on an 800 x 600 window
// whose drawing area is also 800 x 600 unless a test says otherwise.
class SdlEventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        Application::ResetForTests();
        pump.SetSizes(800, 600, 800, 600);
    }
    void TearDown() override {
        Screen::ResetForTests();
        Application::ResetForTests();
    }
    // The events the next frame's step 1 applies.
    std::vector<InputEvent> Applied() {
        // Each call starts a new input frame: it returns just what was queued since the previous
        // apply, which is why a later call can expect an empty list.
        world.input().ApplyQueued();
        return world.input().frameEvents();
    }

    // Must stay declared before `pump`, which binds a reference to this world's input when it is
    // constructed and is destroyed first.
    World world;
    SdlEventPump pump{world.input()};
};

// The flip is pixel height - 1 - y after scaling, so row 0 of 600 becomes 599 and row 20 becomes
// 579. On the dense display the window point (400, 300) doubles to (800, 600), and 1200 - 1 - 600
// gives 599. A hover is reported as a move of pointer -1, just like a left drag.
TEST_F(SdlEventPumpTest, MouseButtonsBecomePointersAtFlippedPixelPositions) {
    struct Case {
        const char* what;
        int pixelW, pixelH;
        SDL_Event event;
        InputEvent::Type type;
        int pointer;
        Vector2 at;
    };
    const Case cases[] = {
        {"left down, top-left pixel", 800, 600, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         InputEvent::Type::PointerDown, -1, {0, 599}},
        {"left up, bottom row", 800, 600, MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 599),
         InputEvent::Type::PointerUp, -1, {100, 0}},
        {"right button", 800, 600, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),
         InputEvent::Type::PointerDown, -2, {10, 579}},
        {"middle button", 800, 600, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20),
         InputEvent::Type::PointerDown, -3, {10, 579}},
        {"dense display: window units scale to pixels", 1600, 1200,
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300), InputEvent::Type::PointerDown, -1,
         {800, 599}},
        {"drag with the left button held", 800, 600, MouseMotion(50, 100, SDL_BUTTON_LMASK),
         InputEvent::Type::PointerMove, -1, {50, 499}},
        {"hover without a button", 800, 600, MouseMotion(50, 100, 0), InputEvent::Type::PointerMove, -1,
         {50, 499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, since the pump keeps its sizes and the dense display would
        // otherwise carry over into the cases after it.
        pump.SetSizes(800, 600, c.pixelW, c.pixelH);
        pump.Handle(c.event);
        const std::vector<InputEvent> events = Applied();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_EQ(events[0].pointerId, c.pointer);
        EXPECT_EQ(events[0].position, c.at);
    }
}

// Going back, the flip comes before the scaling: on the dense display pixel row 599 becomes 1200 -
// 1 - 599 = 600, which halves to window row 300. The button's centre gives 1080 - 1 - 312 = 767.
TEST_F(SdlEventPumpTest, WindowPointsOfPixelsComeBackAsThosePixels) {
    // Input pushed into SDL's queue as mouse events must land where it was
    // aimed: window point of a pixel, then the pump's own mapping back.
    struct Case {
        const char* what;
        int windowW, windowH, pixelW, pixelH;
        Vector2 pixel;
        int x, y;
    };
    const Case cases[] = {
        {"bottom-left pixel is the last window row", 800, 600, 800, 600, {0, 0}, 0, 599},
        {"top-right pixel is the first window row", 800, 600, 800, 600, {799, 599}, 799, 0},
        {"a button's centre", 1920, 1080, 1920, 1080, {960, 312}, 960, 767},
        {"dense display: pixels scale to window units", 800, 600, 1600, 1200, {800, 599}, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pump.SetSizes(c.windowW, c.windowH, c.pixelW, c.pixelH);
        // No case expects a negative coordinate, so an output that was left unwritten fails the
        // checks.
        int x = -1;
        int y = -1;
        pump.WindowPointOf(c.pixel, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        const std::vector<InputEvent> events = Applied();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].position, c.pixel);
    }
}

// The touch-made motion has the left button in its mask, so only its mouse id tells it from a real
// drag. The extra side button has no pointer id of its own.
TEST_F(SdlEventPumpTest, MouseEventsMadeUpFromTouchesAndOtherButtonsAreDropped) {
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    pump.Handle(MouseMotion(6, 6, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID));
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5));
    EXPECT_TRUE(Applied().empty());
}

// Press and release are pumped before separate world steps, so they reach the event system in
// different frames. `clicks` is never reset: the miss leaves 0, the mouse click makes 1 and the
// tap 2.
TEST_F(SdlEventPumpTest, ATapReachesAButtonThroughTheEventSystem) {
    pump.SetSizes(1920, 1080, 1920, 1080);
    Canvas* canvas = testing::MakeOverlayCanvas();
    // 200 pixels above the screen centre: SDL row 1080 - 1 - 740 = 339.
    Image* image = testing::MakeImage("Button", *canvas, {0, 200}, {100, 40});
    auto* button = image->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(Delegate<>([&] { ++clicks; }));
    SceneObject::Create("EventSystem")->AddComponent<UiEventSystem>();

    // The same row unflipped lies 400 pixels lower, off the button.
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 740));
    world.Step(1);
    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 960, 740));
    world.Step(1);
    EXPECT_EQ(clicks, 0);

    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 339));
    world.Step(1);
    // The release lands on pixel (965, 734), a little off the press at (960, 740) but still inside
    // the 100 x 40 button, so it counts as a click.
    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 965, 345));
    world.Step(1);
    EXPECT_EQ(clicks, 1);

    // A finger tap clicks it too, at the same place as a fraction of the area.
    pump.Handle(Finger(SDL_FINGERDOWN, 77, 960.0f / 1920.0f, 339.5f / 1080.0f));
    world.Step(1);
    // Finger rows flip without the extra pixel that mouse rows lose: 1080 - 339.5 gives 740.5,
    // within the same pixel row as the mouse press.
    pump.Handle(Finger(SDL_FINGERUP, 77, 960.0f / 1920.0f, 339.5f / 1080.0f));
    world.Step(1);
    EXPECT_EQ(clicks, 2);
}

// Positions are x times the width and (1 - y) times the height: (0.25, 0.5) becomes (200, 300). A
// finger at y = 0 gives 600, one beyond the highest row a mouse can reach.
TEST_F(SdlEventPumpTest, FingersTakeTheSmallestFreePointerIdWhileTheyTouch) {
    // SDL's finger ids are arbitrary numbers; the engine's touches are 0..n.
    pump.Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    pump.Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.0f));
    std::vector<InputEvent> events = Applied();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].position, Vector2(200, 300));
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[1].position, Vector2(400, 600));  // the top edge
    EXPECT_EQ(world.input().touchCount(), 2);

    // The first finger lifts; a new finger takes its id, the second keeps 1.
    pump.Handle(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    // This frees id 0 just before the next finger goes down, so one frame carries both an up and a
    // down for pointer 0. The queue has to keep their order for the two touches to stay apart.
    pump.Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    pump.Handle(Finger(SDL_FINGERDOWN, 7, 1.0f, 1.0f));
    events = Applied();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[1].pointerId, 0);
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[2].pointerId, 0);
    EXPECT_EQ(events[2].position, Vector2(800, 0));

    // Moves and ups of fingers that never went down are dropped.
    pump.Handle(Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));
    pump.Handle(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
    EXPECT_TRUE(Applied().empty());
}

// Several SDL keys may share one engine key: the Android back key joins Escape, and keypad Enter
// joins Return. Keys without a counterpart give None, and Handle then queues nothing.
TEST_F(SdlEventPumpTest, KeysMapToEngineKeysWithEscapeAsTheBackKey) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},       {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_UP, KeyCode::UpArrow},    {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_BACKQUOTE, KeyCode::BackQuote},
        {SDLK_CAPSLOCK, KeyCode::None}, {SDLK_F13, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlEventPump::KeyFor(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));  // unknown: dropped
    world.input().ApplyQueued();
    EXPECT_TRUE(world.input().backKeyDown());
    EXPECT_EQ(world.input().frameEvents().size(), 1u);
    // Auto-repeat while held is no new press; the release is an up.
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    // The second apply begins a new input frame, so the press is no longer fresh although the key
    // still counts as held.
    world.input().ApplyQueued();
    EXPECT_FALSE(world.input().backKeyDown());
    EXPECT_TRUE(world.input().GetKey(KeyCode::Escape));
    pump.Handle(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    world.input().ApplyQueued();
    EXPECT_TRUE(world.input().GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlEventPumpTest, WheelScrollsAndFollowsFlippedDirection) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number wheel fields stay at zero, so the expected scroll can only come from the
    // precise ones.
    e.wheel.preciseX = 0.0f;
    e.wheel.preciseY = 2.0f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    pump.Handle(e);
    world.input().ApplyQueued();
    EXPECT_EQ(world.input().mouseScrollDelta(), Vector2(0, 2));
    // Only the direction changes, so the same 2 must arrive as -2. A delta that added up over
    // frames would read 0 here.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    pump.Handle(e);
    world.input().ApplyQueued();
    EXPECT_EQ(world.input().mouseScrollDelta(), Vector2(0, -2));
}

// Handle updates Screen at once, but the canvas lays itself out at the next world step. Without a
// query the pixel size keeps its ratio to the window, here 1, so the drawing area becomes 1200 x
// 450.
TEST_F(SdlEventPumpTest, ASizeChangeSetsTheScreenAndTheCanvasFollowsNextFrame) {
    pump.SetSizes(1920, 1080, 1920, 1080);
    Canvas* canvas = testing::MakeOverlayCanvas();
    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(1.0f);  // match the height
    world.Step(1);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1920, 1080));

    // The window is made wider: the canvas keeps the design height and grows
    // wide, its root at the new centre.
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1200, 450));
    EXPECT_EQ(Screen::width(), 1200);
    EXPECT_EQ(Screen::height(), 450);
    // The window wants drawing at its new size even while frames wait; once.
    EXPECT_TRUE(pump.TakeRedraw());
    EXPECT_FALSE(pump.TakeRedraw());
    world.Step(1);
    // Matching the height alone gives a scale of 450 / 1080, about 0.417, so the canvas is 1200 /
    // 0.417 = 2880 units wide and still 1080 high.
    EXPECT_NEAR(canvas->scaleFactor(), 450.0f / 1080.0f, 1e-5f);
    const Vector2 size = canvas->rectTransform()->rect().size();
    EXPECT_NEAR(size.x, 1200.0f * 1080.0f / 450.0f, 0.5f);
    EXPECT_NEAR(size.y, 1080.0f, 0.5f);
    EXPECT_EQ(canvas->transform().position(), Vector3(600, 225, 0));

    // The drawing area comes from the query when there is one (dense display).
    pump.SetPixelSizeQuery([](int& w, int& h) {
        w = 2000;
        h = 1000;
    });
    // The query's 2000 x 1000 wins over the size in the event, which sets the window size alone;
    // mouse positions then scale by 2000 / 1000 = 2.
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500));
    EXPECT_EQ(Screen::width(), 2000);
    EXPECT_EQ(Screen::height(), 1000);
    // Positions now scale by two: window (500, 0) is pixel (1000, 999).
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 0));
    EXPECT_EQ(Applied().back().position, Vector2(1000, 999));
}

// Records the notices components receive at step 1.
class NoticeProbe : public Component {
  public:
    // Holds the notices in order of arrival and is never cleared, so each later expectation
    // repeats the earlier entries.
    std::vector<std::string> seen;
    void OnAppPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnAppQuit() override { seen.push_back("quit"); }
};

// The pump's own flags change inside Handle, while the probe hears of the change at the next step.
// A repeated focus loss adds no second "blur".
TEST_F(SdlEventPumpTest, WindowStateReachesTheGameAsNotices) {
    auto* probe = world.CreateObject("Probe")->AddComponent<NoticeProbe>();
    world.Step(1);
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // once per change
    EXPECT_FALSE(pump.focused());
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(pump.minimized());
    world.Step(1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause"}));

    // Uncovering the window only asks for a redraw; it leaves no entry in the probe's list.
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_TRUE(pump.TakeRedraw());
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    world.Step(1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Application::QuitRequested());

    // Closing the window sends both a close and SDL_QUIT: one quit.
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Handle(quit);
    EXPECT_TRUE(Application::QuitRequested());
    // The quit frame still runs and delivers the notice; the false result tells the loop to stop
    // after it.
    EXPECT_FALSE(world.loop().RunFrame());
    EXPECT_EQ(probe->seen.back(), "quit");
    EXPECT_EQ(std::count(probe->seen.begin(), probe->seen.end(), "quit"), 1);
}

// Only a fresh press switches; the repeat and the release do nothing. Two presses therefore ask
// for full screen and then for a window, which leaves Screen where it began.
TEST_F(SdlEventPumpTest, F11SwitchesFullScreenThroughTheScreen) {
    std::vector<bool> modes;
    Screen::SetModeHandler([&](int, int, bool full) { modes.push_back(full); });
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11, 1));  // held: no switch
    pump.Handle(KeyEvent(SDL_KEYUP, SDLK_F11));
    pump.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Screen::fullScreen());
}

}  // namespace
}  // namespace engine
