// The game's entry point: reads the command line and runs the engine.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "devtools/walkthrough/walk_runner.h"
#include "engine/app/engine.h"
#include "framework/core/visitor.h"
#include "gameplay/gameplay_services.h"

int main(int argc, char** argv) {
    CLI::App cli{
        "brinmor4: a point-and-click puzzle adventure.\n"
        "The windowed front end is not built yet; the game runs headless."};
    engine::EngineOptions options;
    bool headless = false;
    std::int64_t frames = -1;
    std::optional<std::int32_t> seed;
    double fixedDt = options.fixedDt;
    cli.add_flag("--headless", headless, "Run without a window (currently always the case)");
    cli.add_option("--frames", frames, "Run this many frames, then exit (default: until quit)");
    cli.add_option("--content", options.contentRoot, "Content folder")->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "Folder for saves, preferences and the log");
    cli.add_option("--seed", seed, "Random seed (default: from the clock)");
    cli.add_option("--fixed-dt", fixedDt, "Seconds per headless frame")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    cli.add_option("--scene", options.firstScene,
                   "Start with this scene instead of the first of the build list");
    std::string script;
    cli.add_option("--script", script,
                   "Play a walkthrough script headless; exits non-zero at the first failed expectation "
                   "(data folder: --data-dir, else a new temporary one)");
    CLI11_PARSE(cli, argc, argv);

    if (!script.empty()) {
        Brinmor4::walk::RunnerOptions walk;
        walk.contentRoot = options.contentRoot;
        walk.dataDir = options.dataDir;
        walk.seed = seed;
        walk.fixedDt = fixedDt;
        return Brinmor4::walk::RunScriptFile(walk, script);
    }

    options.headless = true;  // the windowed front end comes later
    (void)headless;
    options.frames = frames;
    options.seed = seed;
    options.fixedDt = fixedDt;

    Brinmor4::RegisterGameplayServices();
    int code = 0;
    {
        engine::Engine engine(options);
        code = engine.Run();
    }
    // The services the launcher registered end here, while the engine's
    // process-wide state they unhook from (application listeners, caches)
    // still exists; left to the exit handlers they would outlive it.
    VyrGame::Visitor::Internal_Reset();
    return code;
}
