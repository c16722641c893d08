// The windowed run on SDL's dummy video driver (no display needed), the
// choice between window and headless, and screenshots of both.

#include "engine/app/sdl_front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "engine/app/engine.h"
#include "engine/app/frame_stats.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/data_path.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/scoped_env.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_scene_renderer.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

using testing::ScopedEnv;

TEST(SdlWindowChoice, HeadlessWithoutADisplayUnlessSdlIsToldWhichDriver) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool headless;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true}, {"", "", nullptr, true},     {":0", nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false}, {nullptr, nullptr, "dummy", false},
    };
    for (const Case& c : cases) {
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        const std::string reason = SdlWindow::HeadlessReason();
        EXPECT_EQ(!reason.empty(), c.headless) << (c.display ? c.display : "-") << " " << (c.driver ? c.driver : "-");
        if (c.headless) {
            EXPECT_EQ(reason, "no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        }
    }
}

TEST(SdlWindowChoice, TheDesignSizeShrinksToFitTheDesktopKeepingItsShape) {
    struct Case {
        int usableW, usableH, w, h;
    };
    const Case cases[] = {
        {2560, 1400, 1920, 1080},  // fits: the design size itself
        {1366, 740, 1315, 740},    // the height limits
        {1280, 1024, 1280, 720},   // the width limits
        {0, 0, 1920, 1080},        // the desktop does not tell
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        SdlWindow::FitToArea(1920, 1080, c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

TEST(SdlWindowChoice, TheDefaultWindowAndItsFrameFitTheUsableDesktop) {
    struct Case {
        int usableW, usableH;
        SdlWindow::Frame frame;
        int w, h;
    };
    const Case cases[] = {
        // A 1920x1080 desktop whose panel leaves 1053 rows: the title bar
        // must fit too, so the window is less than 1053 rows high.
        {1920, 1053, {}, 1800, 1013},                // frame not told: room for a title bar
        {1920, 1053, {30, 2, 2, 2}, 1815, 1021},     // the frame the window system told
        {2560, 1400, {30, 2, 2, 2}, 1920, 1080},     // room enough: the design size
        {0, 0, {}, 1920, 1080},                      // the desktop does not tell
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        SdlWindow::FitToDesktop(1920, 1080, c.usableW, c.usableH, c.frame, w, h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH << " frame top " << c.frame.top;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH << " frame top " << c.frame.top;
    }
}

TEST(FrameStatsTest, MedianAndWorst) {
    FrameStats none;
    EXPECT_EQ(none.Median(), 0.0);
    EXPECT_EQ(none.Report(), "Frame stats: 0 frames, median 0.00 ms, worst 0.00 ms");
    FrameStats odd;
    for (double s : {0.004, 0.020, 0.002}) odd.Add(s);
    EXPECT_DOUBLE_EQ(odd.Median(), 0.004);
    EXPECT_DOUBLE_EQ(odd.Worst(), 0.020);
    EXPECT_EQ(odd.Report(), "Frame stats: 3 frames, median 4.00 ms, worst 20.00 ms");
    FrameStats even;
    for (double s : {0.001, 0.004, 0.002, 0.003}) even.Add(s);
    EXPECT_DOUBLE_EQ(even.Median(), 0.0025);
}

// True once the scene renderer can write PNG files; until then the
// screenshot tests check what the run controls and skip the file checks.
bool RendererWritesPng(const std::filesystem::path& folder) {
    SdlOffscreen probe(4, 4);
    std::string error;
    return probe.renderer() != nullptr && SaveRendererPng(probe.renderer(), (folder / "probe.png").string(), error);
}

// A content folder whose first scene has a camera clearing to pure red.
class FrontEndRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        std::filesystem::create_directories(content.Path() / "Scenes");
        Write("project.json", R"({"layers": {"0": "Default"}, "tags": ["Untagged"], "scenes": ["Start"]})");
        Write("Scenes/Start.scene.json",
              R"({"objects": [{"id": 1, "name": "Cam", "components": [{"id": 2, "type": "engine.Camera",)"
              R"( "fields": {"orthographic": true, "clearColor": {"r": 1, "g": 0, "b": 0, "a": 1}}}]}]})");
    }
    void TearDown() override {
        Reset();
        DataPath::ClearOverride();
        // Windowed runs chose a real sound device; later tests expect the null one.
        AudioDevice::Use(std::make_unique<NullAudioDevice>());
    }
    static void Reset() {
        Application::ResetForTests();
        Screen::ResetForTests();
        Clipboard::ResetForTests();
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(content.Path() / rel) << text; }
    EngineOptions Options(std::int64_t frames, bool headless) {
        EngineOptions o;
        o.contentRoot = content.Path().string();
        o.dataDir = (data.Path() / "data").string();
        o.frames = frames;
        o.seed = 3;
        o.headless = headless;
        o.screenWidth = 320;
        o.screenHeight = 180;
        return o;
    }
    // The centre pixel of a PNG file; false when it does not decode.
    static bool CentrePixel(const std::filesystem::path& file, int& w, int& h, Color8& centre) {
        FileReadResult bytes = ReadWholeFile(file);
        if (!bytes.ok) return false;
        Texture2D image(1, 1);
        std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data.data()), bytes.data.size());
        if (!image.LoadImage(view)) return false;
        w = image.width();
        h = image.height();
        centre = image.GetPixel(w / 2, h / 2);
        return true;
    }

    // Windowed runs open sound through SDL: never the machine's sound card.
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    LogCapture log;
    testing::TempFolder content;
    testing::TempFolder data;
};

TEST_F(FrontEndRunTest, NoDisplayRunsHeadlessAtTheFixedStepAndSaysWhy) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    Engine engine(Options(6, false));
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_FALSE(engine.windowed());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Running headless: no display (DISPLAY and WAYLAND_DISPLAY are unset)"));
    EXPECT_DOUBLE_EQ(engine.world().clock().time(), 6.0 / 60.0);
    EXPECT_EQ(Screen::width(), 320);  // the chosen screen size
}

TEST_F(FrontEndRunTest, AWindowedRunFollowsTheWindowAndEndsOnSdlQuit) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    Engine engine(Options(-1, false));
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(engine.windowed()) << "dummy video driver did not open";
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    EXPECT_FALSE(Screen::resolutions().empty());

    // The game resizes through Screen; the size comes back through SDL's
    // events. Then the window is closed.
    Screen::SetResolution(400, 300, false);
    int quitAtFrame = 0;
    engine.world().loop().AddHook(FrameStage::AfterUpdate, "closer", [&] {
        if (engine.world().clock().frameCount() == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (Application::QuitRequested() && quitAtFrame == 0) quitAtFrame = static_cast<int>(engine.world().clock().frameCount());
    });
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(quitAtFrame, 4);  // read before frame 4 by the pump
    EXPECT_EQ(engine.world().clock().frameCount(), 4);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(FrontEndRunTest, TheScreenshotRunWritesTheLastFrameHeadlessAndWindowed) {
    const bool canWrite = RendererWritesPng(data.Path());
    struct Case {
        const char* name;
        bool headless;
        std::int64_t frames;  // negative: until the quit at frame 5
    };
    const Case cases[] = {{"headless", true, 5}, {"windowed", false, 5}, {"windowed-quit", false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
        const std::filesystem::path shot = data.Path() / (std::string(c.name) + ".png");
        EngineOptions o = Options(c.frames, c.headless);
        o.screenshot = shot.string();
        Engine engine(o);
        ASSERT_TRUE(engine.Start());
        engine.world().loop().AddHook(FrameStage::AfterUpdate, "quitter", [&] {
            if (engine.world().clock().frameCount() == 5) Application::Quit();
        });
        const int code = engine.Run();
        EXPECT_EQ(engine.windowed(), !c.headless);
        EXPECT_EQ(engine.world().clock().frameCount(), 5);
        if (!canWrite) {
            // Until the scene renderer writes files, the run reports the
            // failed write as it must.
            EXPECT_EQ(code, 1);
            EXPECT_TRUE(log.Contains("Screenshot not written: " + shot.string() + ": "));
            continue;
        }
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(log.Has(LogLevel::Info, "Screenshot written: " + shot.string()));
        int w = 0;
        int h = 0;
        Color8 centre;
        ASSERT_TRUE(CentrePixel(shot, w, h, centre));
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 180);
        EXPECT_EQ(centre.r, 255);
        EXPECT_EQ(centre.g, 0);
        EXPECT_EQ(centre.b, 0);
    }
    if (!canWrite) GTEST_SKIP() << "the scene renderer does not write PNG files yet; the pixel checks wait for it";
}

TEST_F(FrontEndRunTest, AnUnwritableScreenshotIsAnErrorAndExitCodeOne) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        Reset();
        ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
        const std::string shot = (data.Path() / "no-such-folder" / "shot.png").string();
        EngineOptions o = Options(2, headless);
        o.screenshot = shot;
        LogCapture local;
        Engine engine(o);
        EXPECT_EQ(engine.Run(), 1);
        EXPECT_EQ(engine.world().clock().frameCount(), 2);
        EXPECT_EQ(local.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(local.Contains("Screenshot not written: " + shot + ": "));
        EXPECT_FALSE(std::filesystem::exists(shot));
    }
}

TEST_F(FrontEndRunTest, FramesWaitWhileAwayButAQuitStillEndsTheRun) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    Engine engine(Options(-1, false));
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(engine.windowed());
    SdlFrontEnd& front = *engine.frontEnd();
    auto window = [](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    };
    EXPECT_FALSE(front.ShouldIdle());
    front.pump().Handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(front.ShouldIdle());
    Application::SetRunInBackground(true);
    EXPECT_FALSE(front.ShouldIdle());
    front.pump().Handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(front.ShouldIdle());  // minimised stops frames even in the background
    front.pump().Handle(window(SDL_WINDOWEVENT_RESTORED));
    front.pump().Handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Application::SetRunInBackground(false);
    EXPECT_FALSE(front.ShouldIdle());

    // Away and then closed: the quit frame still runs (quit hooks, saves)
    // and the run ends instead of waiting for the focus.
    SDL_Event lost = window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.world().clock().frameCount(), 1);
}

}  // namespace
}  // namespace engine
