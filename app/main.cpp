// The game's entry point: reads the command line and runs the engine.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "app/compliance_options.h"
#include "devtools/walkthrough/walk_runner.h"
#include "engine/app/engine.h"
#include "framework/core/visitor.h"
#include "game/flow/game_flows.h"
#include "gameplay/gameplay_services.h"

namespace {

// "WxH" with both sides positive.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    // Refuses a missing separator, a missing width ("x1080") and a missing height ("1920x").
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    try {
        std::size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        const int h = std::stoi(text.substr(x + 1), &used);
        // stoi stops quietly at the first character that is no digit, so the count it used must
        // cover the whole side. For "1920x1080x2" the second side is "1080x2": 4 of its 6
        // characters are used, and the text is refused.
        if (used != text.size() - x - 1) return false;
        if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
        // Written only once both sides have passed, so a refused text leaves the caller's sizes as
        // they were.
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        // stoi throws when no number starts the text and when the number does not fit an int; both
        // count as a malformed size.
        return false;
    }
}

// A frame count: a whole number from 0 to kMaxFrames (about 190 days at 60
// frames a second); anything else, sign, fraction or overflow, is refused.
constexpr std::int64_t kMaxFrames = 1'000'000'000;

bool ParseFrames(const std::string& text, std::int64_t& frames) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // from_chars reports overflow through ec and leaves p at the first unread character, so "2.5"
    // stops at the point and fails p != end. "-5" does parse, and falls to the range check.
    if (ec != std::errc() || p != end || value < 0 || value > kMaxFrames) return false;
    frames = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "brinmor4: a point-and-click puzzle adventure.\n"
        "Opens a window when the system has a display, else runs headless.\n"
        "Mouse or touch to tap and drag, Escape to go back, F11 for full screen."};
    engine::EngineOptions options;
    bool headless = false;
    // ParseFrames accepts nothing below 0, so -1 stays distinct from every count a user can give,
    // 0 included.
    std::int64_t frames = -1;
    // Taken as text so that ParseFrames, not CLI11's number conversion, decides what is valid and
    // main words the error.
    std::string framesText;
    // Optional, so that a given seed of 0 differs from no seed.
    std::optional<std::int32_t> seed;
    // Starts from the engine's default, which capture_default_str then shows in the help.
    double fixedDt = options.fixedDt;
    std::string screen;
    engine::RendererKind renderer = engine::RendererKind::Auto;
    const std::map<std::string, engine::RendererKind> renderers{{"auto", engine::RendererKind::Auto},
                                                                {"software", engine::RendererKind::Software},
                                                                {"accelerated", engine::RendererKind::Accelerated}};
    cli.add_flag("--headless", headless,
                 "Run without a window, at a fixed step (also when there is no display or SDL video fails)");
    cli.add_option("--frames", framesText, "Run this many frames (0 to 1000000000), then exit (default: until quit)");
    cli.add_option("--content", options.contentRoot, "Content folder")->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "Folder for saves, preferences and the log");
    cli.add_option("--seed", seed, "Random seed (default: from the clock)");
    cli.add_option("--fixed-dt", fixedDt, "Seconds per headless frame")
        ->capture_default_str()
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--scene", options.firstScene,
                   "Start with this scene instead of the first of the build list");
    cli.add_option("--screen", screen,
                   "Drawing area WxH in pixels: the window's size, or the headless screen and screenshot size "
                   "(default: the design size, a window scaled down to fit the desktop)");
    cli.add_option("--renderer", renderer,
                   "Window renderer: auto (accelerated when available), software or accelerated")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));
    cli.add_option("--screenshot", options.screenshot,
                   "Write the last frame run as a PNG file (with --frames N: frame N); exit code 1 when it "
                   "cannot be written");
    cli.add_flag("--frame-stats", options.frameStats, "Print the median and worst frame time at the end");
    cli.add_flag("--uncapped", options.uncapped,
                 "Windowed: no vsync and no 60 fps cap, frames as fast as they go (for frame time figures)");
    std::string script;
    CLI::Option* scriptOption =
        cli.add_option("--script", script,
                       "Play a walkthrough script (headless unless --windowed); exits non-zero at the first "
                       "failed expectation (data folder: --data-dir, else a new temporary one)");
    bool windowed = false;
    // needs and excludes make the parse itself fail when --windowed comes without --script or
    // together with --headless.
    cli.add_flag("--windowed", windowed,
                 "With --script: play it in a window (fails without a display), its taps and keys sent as "
                 "SDL events; --renderer and --uncapped apply (the window size is the script's launch --screen)")
        ->needs(scriptOption)
        ->excludes("--headless");
    bool antiMode = false;
    std::string services;
    std::string caFile;
    AddComplianceOptions(cli, antiMode, services, caFile);
    // This macro returns from main on a parse error and also after --help, so nothing below runs
    // in those cases. The bound variables hold the user's values only from here on.
    CLI11_PARSE(cli, argc, argv);
    // Comes before the script branch, so the compliance switches act on walkthroughs as well as on
    // normal runs.
    ApplyComplianceOptions(antiMode, services, caFile);

    if (!framesText.empty() && !ParseFrames(framesText, frames)) {
        std::cerr << "--frames: expected a whole number from 0 to " << kMaxFrames << "; got \"" << framesText
                  << "\"\n";
        return 2;
    }
    if (!screen.empty() && !ParseScreenSize(screen, options.screenWidth, options.screenHeight)) {
        std::cerr << "--screen: expected WxH with positive sizes, e.g. 1920x1080; got \"" << screen << "\"\n";
        return 2;
    }

    // A script run ends here: the runner gets its own options, its result becomes the exit code,
    // and the service registration and engine below are not reached.
    if (!script.empty()) {
        Brinmor4::walk::RunnerOptions walk;
        walk.contentRoot = options.contentRoot;
        walk.dataDir = options.dataDir;
        walk.seed = seed;
        walk.fixedDt = fixedDt;
        walk.windowed = windowed;
        walk.renderer = renderer;
        walk.uncapped = options.uncapped;
        return Brinmor4::walk::RunScriptFile(walk, script);
    }

    options.headless = headless;
    options.renderer = renderer;
    options.frames = frames;
    options.seed = seed;
    options.fixedDt = fixedDt;

    Brinmor4::RegisterGameplayServices();
    options.firstScene = Brinmor4::FlowMainGame::RouteFirstScene(options.firstScene);
    int code = 0;
    {
        // The engine is built from options, so every field must be set by now. The inner block
        // destroys it before the reset below, and code is declared outside so that the result
        // outlives it.
        engine::Engine engine(options);
        code = engine.Run();
    }
    // The services the launcher registered end here, while the engine's
    // process-wide state they unhook from (application listeners, caches)
    // still exists; left to the exit handlers they would outlive it.
    VyrGame::Visitor::Internal_Reset();
    return code;
}
