/*
 * Checks the mode sorting as a plain function and the handlers against a hidden 800x600 window.
 * The fixture resets the static Screen, Clipboard and Application state before and after each
 * test, so that nothing carries over. The window tests make a change on the engine's side and ask
 * SDL for the result; the clipboard test also goes the other way.
 */
#include "engine/platform/sdl_platform_services.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/scoped_env.h"

namespace engine {
namespace {

TEST(SdlPlatformServicesModes, ListedSmallestFirstEachOnce) {
    // SDL lists a display's modes largest first, with repeats per pixel format.
    const std::vector<Resolution> sdl = {{2560, 1440, 60}, {1920, 1080, 75}, {1920, 1080, 60},
                                         {1920, 1080, 60}, {1280, 720, 60},  {0, 0, 0}};
    // The repeated 1920x1080 at 60 becomes one entry, the one at 75 stays as a mode of its own,
    // and 0x0 is dropped.
    const std::vector<Resolution> expected = {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 75}, {2560, 1440, 60}};
    EXPECT_EQ(SdlPlatformServices::SortedModes(sdl), expected);
    EXPECT_TRUE(SdlPlatformServices::SortedModes({}).empty());
}

// A hidden window on SDL's dummy video driver: no display needed.
class SdlPlatformServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        Clipboard::ResetForTests();
        Application::ResetForTests();
        // A skip here bypasses the test body but not TearDown, which is why TearDown checks the
        // window and the SDL state.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video (dummy): " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window != nullptr) SDL_DestroyWindow(window);
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Screen::ResetForTests();
        Clipboard::ResetForTests();
        Application::ResetForTests();
    }
    // A member is initialised before SetUp runs, so the driver choice is in place when SDL starts
    // its video.
    testing::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    SDL_Window* window = nullptr;
};

TEST_F(SdlPlatformServicesTest, ScreenModeChangesReachTheWindowUntilTheServicesEnd) {
    {
        // The inner scope destroys the services while the window lives on.
        SdlPlatformServices services(window);
        services.ReadDisplay();
        ASSERT_FALSE(Screen::resolutions().empty());
        EXPECT_EQ(Screen::resolutions(), SdlPlatformServices::SortedModes(Screen::resolutions()));

        Screen::SetResolution(900, 500, false);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 900);
        EXPECT_EQ(h, 500);
        Screen::SetFullScreen(true);
        EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
        // The front end reports the full-screen drawing area back: the
        // desktop's size.
        SDL_DisplayMode desktop;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        // On a desktop 900 wide, the width check after leaving full screen could not tell a
        // restored size from the desktop's.
        ASSERT_NE(desktop.w, 900);
        // Leaving full screen must hand the desktop's size to ApplyMode, since that is what makes
        // it restore the recorded 900x500.
        Screen::SetSize(desktop.w, desktop.h);
        Screen::SetFullScreen(false);
        EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 900);  // the window's size from before full screen
        EXPECT_EQ(h, 500);
    }
    // Gone with the services: the window no longer follows.
    Screen::SetResolution(640, 480, false);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 500);
}

TEST_F(SdlPlatformServicesTest, TheClipboardIsTheDesktopsBothWays) {
    SdlPlatformServices services(window);
    Clipboard::SetText("code \xE2\x9C\x93 42");
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "code \xE2\x9C\x93 42");
    SDL_free(text);
    // Text another program copied.
    ASSERT_EQ(SDL_SetClipboardText("from elsewhere"), 0);
    // The text was set through SDL directly, so it can only come back through the installed
    // reader.
    EXPECT_EQ(Clipboard::GetText(), "from elsewhere");
}

}  // namespace
}  // namespace engine
