#pragma once
// The start-up object: reads the options, makes the world and its loop,
// points the logs and data at their folders, asks the scene manager for the
// first scene of the build list and runs frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/sdl_window.h"

namespace engine {

class World;
class SceneLoadOperation;
class SdlFrontEnd;
class FrameStats;

struct EngineOptions {
    std::string contentRoot = "content";
    // Persistent data folder; empty: $XDG_DATA_HOME/brinmor4 (or
    // ~/.local/share/brinmor4).
    std::string dataDir;
    std::optional<std::int32_t> seed;  // random seed; none: from the clock
    double fixedDt = 1.0 / 60.0;       // headless frame step
    // False: a window when the system has a display (else headless, logged).
    bool headless = true;
    RendererKind renderer = RendererKind::Auto;
    // Drawing area in pixels (--screen); zero: the design size (windowed:
    // scaled down to fit the desktop).
    int screenWidth = 0;
    int screenHeight = 0;
    // Writes the last frame run as PNG: windowed from the window's
    // renderer, headless drawn offscreen at the screen size.
    std::string screenshot;
    // Logs and prints the median and worst frame time at the end.
    bool frameStats = false;
    // Windowed: neither vsync nor the 60 fps cap (for frame time figures).
    bool uncapped = false;
    // Frames to run; negative: until quit is requested.
    std::int64_t frames = -1;
    // Scene to start with instead of the first of the build list (by name).
    std::string firstScene;
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Sets up the world, the data folder, the seed and the first scene
    // request. False (with an error logged) when start-up failed.
    bool Start();
    // Runs frames until the frame count is reached or quit is requested;
    // returns the process exit code (1 when the first scene failed or the
    // screenshot could not be written).
    int Run();
    // True when Start opened a window.
    bool windowed() const { return frontEnd_ != nullptr; }
    SdlFrontEnd* frontEnd() { return frontEnd_.get(); }

    World& world() { return *world_; }
    // True when the first scene was loaded (after the first frame).
    bool firstSceneLoaded() const;
    const EngineOptions& options() const { return options_; }
    // Resolved data folder.
    const std::string& dataDir() const { return dataDir_; }

  private:
    void OpenWindow();
    void RunHeadless(const std::function<void()>& report);
    void RunWindowed(const std::function<void()>& report);

    EngineOptions options_;
    std::string dataDir_;
    std::unique_ptr<World> world_;
    std::shared_ptr<SceneLoadOperation> firstScene_;
    std::unique_ptr<SdlFrontEnd> frontEnd_;
    std::unique_ptr<FrameStats> stats_;
    bool screenshotFailed_ = false;
    bool started_ = false;
    bool reported_ = false;
};

}  // namespace engine
