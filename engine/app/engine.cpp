/*
 * Starts the engine and runs its frames, in a window or headless, and turns the outcome into an
 * exit code. Run calls Start, which sets up the data folder, log, seed, content root, world,
 * window and project settings in that order and then requests the first scene, whose loading is
 * followed up while frames run. Whether frontEnd_ exists decides between the two frame loops. Both
 * feed the same statistics, scene report and screenshot flag, which Run reads at the end.
 */
#include "engine/app/engine.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/app/frame_stats.h"
#include "engine/app/sdl_front_end.h"
#include "engine/app/sdl_screenshot.h"
#include "engine/audio/audio_device.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_path.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/web/http_client.h"
#include "engine/res/content_path.h"

namespace engine {

namespace {

// The design size from the content's framework settings asset; 1920x1080
// when it does not say.
void DesignSize(const std::filesystem::path& content, int& width, int& height) {
    width = 1920;
    height = 1080;
    const FileReadResult file = ReadWholeFile(content / "VyrSetting.json");
    if (!file) return;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so
    // the defaults stand.
    nlohmann::json doc = nlohmann::json::parse(file.data, nullptr, false);
    if (!doc.is_object() || !doc.contains("fields") || !doc["fields"].is_object()) return;
    const nlohmann::json& fields = doc["fields"];
    auto read = [&](const char* name, int& out) {
        if (!fields.contains(name) || !fields[name].is_number()) return;
        const double v = fields[name].get<double>();
        // Width and height are judged apart, so a bad one leaves just its own default in place.
        // The range is tested before the cast, which drops the fraction: 1280.7 becomes 1280,
        // while 0 leaves the width at 1920.
        if (v >= 1.0 && v <= 16384.0) out = static_cast<int>(v);
    };
    read("designWidth", width);
    read("designHeight", height);
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {}

Engine::~Engine() {
    // world_ is null when Start was not called or failed before making it. The front end was
    // opened on *world_, so it is released before the World itself is destroyed with the members.
    if (world_) world_->Shutdown(true);
    frontEnd_.reset();
}

void Engine::OpenWindow() {
    const std::string reason = SdlWindow::HeadlessReason();
    if (!reason.empty()) {
        Log::Info("Running headless: " + reason);
        return;
    }
    SdlWindowOptions window;
    window.title = Application::productName();
    window.width = options_.screenWidth;
    window.height = options_.screenHeight;
    DesignSize(ContentPath::Root(), window.designWidth, window.designHeight);
    window.renderer = options_.renderer;
    window.vsync = !options_.uncapped;
    std::string error;
    // Failure leaves frontEnd_ null and a reason in error, so a window that cannot be opened means
    // a headless run, not a failed start.
    frontEnd_ = SdlFrontEnd::Open(*world_, window, error);
    if (!frontEnd_) Log::Warning("Running headless: " + error);
}

bool Engine::Start() {
    // A second call does nothing, so a caller can use Start, add hooks to the world and then call
    // Run.
    if (started_) return true;
    started_ = true;

    // The override has to be in place before Root is read below, as dataDir_ and the log file's
    // path are derived from it.
    if (!options_.dataDir.empty()) DataPath::SetOverride(options_.dataDir);
    dataDir_ = DataPath::Root().string();
    std::string error;
    // An unusable data folder or log file is reported but does not stop the start, unlike a
    // missing content folder or unreadable project settings.
    if (DataPath::Ensure(&error)) {
        if (!Log::SetLogFile((DataPath::Root() / "brinmor4.log").string(), &error))
            Log::Error("Log file not used: " + error);
    } else {
        Log::Warning("Data folder " + dataDir_ + " is not usable: " + error);
    }

    std::int32_t seed = Random::Seed(options_.seed);
    Log::Info("Random seed " + std::to_string(seed));

    std::error_code ec;
    std::filesystem::path content = std::filesystem::absolute(options_.contentRoot, ec);
    if (ec || !std::filesystem::is_directory(content, ec)) {
        Log::Error("Content folder not found: " + options_.contentRoot);
        return false;
    }
    // Has to come before OpenWindow, since DesignSize reads its file from this root.
    ContentPath::SetRoot(content);

    world_ = std::make_unique<World>();
    if (options_.fixedDt > 0.0) {
        world_->loop().SetStep(options_.fixedDt);
    } else {
        Log::Error("--fixed-dt must be positive; using 1/60 s");
    }
    if (options_.headless) Log::Info("Running headless: --headless");
    else OpenWindow();
    // The drawing area of a headless run (and of its screenshot) is the
    // chosen screen size; windowed, the window reports its own.
    if (!frontEnd_ && options_.screenWidth > 0 && options_.screenHeight > 0)
        Screen::SetSize(options_.screenWidth, options_.screenHeight);
    // Real sound only for windowed runs; headless runs keep the null device.
    AudioDevice::SelectForRun(!frontEnd_);
    // Web replies are taken in at the start of step 6, before routines resume.
    world_->loop().AddHook(FrameStage::AsyncPoll, "HttpClient.Poll", [] { HttpClient::Main().Poll(); });

    if (!ProjectSettings::Current().LoadFromContent()) {
        Log::Error("Project settings could not be read from " + content.string());
        return false;
    }
    firstScene_ = SceneManager::LoadFirstScene(options_.firstScene);
    return true;
}

bool Engine::firstSceneLoaded() const {
    return firstScene_ && firstScene_->isDone() && firstScene_->error().empty();
}

int Engine::Run() {
    if (!Start()) return 1;
    auto report = [&] {
        // Called after each frame and once more after the loop; reported_ keeps a failed scene
        // from being logged more than once.
        if (reported_ || !firstScene_ || !firstScene_->isDone()) return;
        reported_ = true;
        if (!firstScene_->error().empty()) Log::Error("First scene not loaded: " + firstScene_->error());
    };
    if (options_.frameStats) stats_ = std::make_unique<FrameStats>();
    if (frontEnd_) {
        RunWindowed(report);
    } else {
        RunHeadless(report);
    }
    report();
    if (stats_) {
        const std::string text = stats_->Report();
        Log::Info(text);
        std::cout << text << std::endl;
    }
    // Preferences are saved ahead of the exit code checks, so a run that ends in a fatal error
    // saves them too.
    PreferenceStore::SaveAtQuit();
    if (const std::string& fatal = Application::fatalError(); !fatal.empty()) {
        Log::Error("The game cannot go on: " + fatal);
        if (frontEnd_) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Application::productName().c_str(), fatal.c_str(),
                                     frontEnd_->window().window());
        } else {
            std::cerr << Application::productName() << ": " << fatal << std::endl;
        }
        return 1;
    }
    if (firstScene_ && firstScene_->isDone() && !firstScene_->error().empty()) return 1;
    if (screenshotFailed_) return 1;
    return 0;
}

void Engine::RunHeadless(const std::function<void()>& report) {
    using Clock = std::chrono::steady_clock;
    World& w = *world_;
    auto frame = [&] {
        const auto start = Clock::now();
        const bool go = w.loop().RunFrame();
        if (stats_) stats_->Add(std::chrono::duration<double>(Clock::now() - start).count());
        report();
        // Nothing to play without the first scene: a headless run ends there.
        if (firstScene_ && firstScene_->isDone() && !firstScene_->error().empty()) return false;
        return go;
    };
    // With a count of 0 no frame runs; a negative count runs until frame returns false, on quit or
    // on a failed first scene.
    if (options_.frames >= 0) {
        for (std::int64_t i = 0; i < options_.frames; ++i)
            if (!frame()) break;
    } else {
        while (frame()) {
        }
    }
    if (!options_.screenshot.empty()) {
        // Headless frames draw nothing; the last one is drawn once, offscreen.
        if (!SdlScreenshot::WriteOffscreen(w, Screen::width(), Screen::height(), options_.screenshot))
            screenshotFailed_ = true;
    }
}

void Engine::RunWindowed(const std::function<void()>& report) {
    using Clock = std::chrono::steady_clock;
    constexpr double kFrameCap = 1.0 / 60.0;
    World& w = *world_;
    SdlFrontEnd& front = *frontEnd_;
    auto last = Clock::now();
    for (std::int64_t i = 0; options_.frames < 0 || i < options_.frames;) {
        front.PumpEvents();
        // A quit request is let past the idle check, because a frame has to run for the loop to
        // see it and end.
        if (front.ShouldIdle() && !Application::QuitRequested()) {
            // Minimised, or unfocused without running in the background:
            // no frames until the window is back; the time away is not a
            // frame delta.
            front.WaitForEvents(100);
            last = Clock::now();
            continue;
        }
        const auto start = Clock::now();
        // Measured from start to start, so the delta includes the drawing and the sleep of the
        // frame before.
        const double delta = std::chrono::duration<double>(start - last).count();
        last = start;
        // Counted after the idle check, so passes spent waiting do not use up the requested
        // frames. With frames at 3, i is 3 during the third frame, which marks it as the last one.
        ++i;
        const bool go = w.loop().RunFrameMeasured(delta);
        report();
        // The screenshot is of the last frame: the counted one, or the one
        // after which a quit request ends the run.
        const bool lastFrame = !go || (options_.frames >= 0 && i == options_.frames);
        if (!front.DrawFrame(lastFrame ? options_.screenshot : std::string())) screenshotFailed_ = true;
        if (stats_) stats_->Add(std::chrono::duration<double>(Clock::now() - start).count());
        if (!go) break;
        if (!front.paced() && !options_.uncapped) {
            // The due time counts from the start of the frame: 5 ms of work leaves about 11.7 ms
            // to sleep, and a frame longer than 16.7 ms does not sleep at all.
            const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameCap));
            std::this_thread::sleep_until(due);
        }
    }
    // No frame ran (--frames 0): the screenshot shows the state as started.
    if (options_.frames == 0 && !options_.screenshot.empty() && !front.DrawFrame(options_.screenshot))
        screenshotFailed_ = true;
}

}  // namespace engine
