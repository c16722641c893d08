#pragma once
// The start-up object: reads the options, makes the world and its loop,
// points the logs and data at their folders, asks the scene manager for the
// first scene of the build list and runs frames.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class World;
class SceneLoadOperation;

struct EngineOptions {
    std::string contentRoot = "content";
    // Persistent data folder; empty: $XDG_DATA_HOME/brinmor4 (or
    // ~/.local/share/brinmor4).
    std::string dataDir;
    std::optional<std::int32_t> seed;  // random seed; none: from the clock
    double fixedDt = 1.0 / 60.0;       // headless frame step
    bool headless = true;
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
    // Runs frames (headless) until the frame count is reached or quit is
    // requested; returns the process exit code.
    int Run();

    World& world() { return *world_; }
    // True when the first scene was loaded (after the first frame).
    bool firstSceneLoaded() const;
    const EngineOptions& options() const { return options_; }
    // Resolved data folder.
    const std::string& dataDir() const { return dataDir_; }

  private:
    EngineOptions options_;
    std::string dataDir_;
    std::unique_ptr<World> world_;
    std::shared_ptr<SceneLoadOperation> firstScene_;
    bool started_ = false;
    bool reported_ = false;
};

}  // namespace engine
