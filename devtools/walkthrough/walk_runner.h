#pragma once
// The walkthrough runner: plays a parsed script (walk_script.h) against the
// engine in this process, on one data folder: headless by default, or in a
// window (RunnerOptions::windowed).
//
// Headless, input goes only through engine::InputInjector, so hit tests,
// layers, colliders and drag thresholds work as for a player; the runner
// reads game state only to test conditions. Frames are stepped one at a
// time at the engine's fixed step.
//
// Windowed, frames still run at the fixed step (the run stays
// deterministic), but each one also handles the window's SDL events and is
// drawn and presented; pointer commands become SDL mouse events and `back`
// the Escape key, pushed into SDL's queue at the window point of their
// target, so they take the road of a player's mouse (SdlEventPump).
//
// Commands:
//   launch     starts the game in a new process (launch_process.h) that
//              plays the script on until the next launch or restart: it
//              registers the game's services and starts an engine; the
//              first frame runs, and a first scene that fails to load fails
//              the command. --fresh empties the data folder first; --preset
//              writes a key into a store file (savedatas/<STORE>.sav)
//              before start. What one launch kept in memory never reaches
//              the next: only the data folder does.
//   restart    asks the game to quit, runs that frame (stores flush in it),
//              writes the preferences, ends that process and launches again
//              with the options of the last launch, without --fresh and
//              --preset.
//   wait S     runs S seconds of frames; wait-until runs frames until the
//              condition holds, failing at its time-out.
//   tap, tap-at, drag, back   inject pointer or key input and run the
//              frames it needs (a tap: down and up, two frames).
//   scene N    loads a scene through the level manager when the game has
//              one, else through the engine's scene manager.
//   screenshot F   writes the current frame as PNG: windowed from the
//              window's renderer, headless drawn offscreen at the screen
//              size. A relative F is under the data folder.
//   low-memory the system's low-memory notice; its frame runs.
//   frame-stats begin / end   times every frame run between them (headless
//              the frame; windowed events, frame, drawing and presenting)
//              and prints the FrameStats line at `end` (also logged).
//   show info T / show tip K   opens the information window with T, or
//              queues the tip of key K (ViewExt::OpenInfo, TipPopWindow).
//   drawing every N   windowed, draws and presents one frame in N (events
//              are still handled every frame); kept across restarts.
//
// Conditions read: the active scene, the current view (once shown and
// taking input: active, no group over it refusing input, no other screen's
// UI over its centre) and open windows (by class name), the log lines and the posts on the program-wide event
// centre since the last checkpoint (the run's start, or `checkpoint`), the
// store files on disk (after the store's next write when the value differs
// now), the active state of a selected object, and unlocked achievements
// through the social service; `image` compares two PNG files (the picture
// relative to the data folder, the reference relative to the script's
// folder); `unlocked` asks the minigame switchboard, `in-bar` the inventory
// section, `sound` the catalogue ids that started playing since the last
// checkpoint.
//
// Props (walk_props.cpp): `item:<prop id>` is the shown bar's item of that
// prop; `hold PROP` pages the bar with its buttons until the prop is shown,
// then taps its item; `use PROP on SELECTOR` holds it, then taps the target.
//
// The first failure stops the run: the message "<script>:<line>: ..." names
// what was expected and what was found, is logged at error level, and Run
// returns 1.

#include <cstdint>
#include <map>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/walkthrough/launch_process.h"
#include "devtools/walkthrough/walk_script.h"
#include "engine/app/sdl_window.h"
#include "engine/core/any.h"
#include "engine/log/log.h"
#include "engine/math/vector2.h"

namespace engine {
class Engine;
class FrameStats;
class SceneObject;
}  // namespace engine

namespace Brinmor4::walk {

struct RunnerOptions {
    std::string contentRoot = "content";
    // Data folder; empty: a new folder under the system temporary folder,
    // removed after a run that passed (kept, and named in the log, after a
    // failure). A script's --fresh empties only this folder.
    std::string dataDir;
    std::optional<std::int32_t> seed;
    double fixedDt = 1.0 / 60.0;
    // Name used in failure messages (the script file).
    std::string scriptName = "script";
    // Folder that `image ... like REF` resolves a relative REF against.
    std::string scriptFolder;
    // Play in a window (fails at launch when none opens); the renderer and
    // whether the accelerated one waits for the display.
    bool windowed = false;
    engine::RendererKind renderer = engine::RendererKind::Auto;
    bool uncapped = false;
};

class WalkRunner {
  public:
    explicit WalkRunner(RunnerOptions options);
    ~WalkRunner();
    WalkRunner(const WalkRunner&) = delete;
    WalkRunner& operator=(const WalkRunner&) = delete;

    // 0 when every command passed, 1 at the first failure.
    int Run(const std::vector<Command>& commands);
    // The failure message, or "".
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The running engine, or null before launch (always null in the
    // runner's own process once Run returned: each launch ran in its own).
    engine::Engine* engine() { return engine_.get(); }
    // The frames the last launch's game ran before the script went on to
    // the next launch or ended (its launch frame included; the quit frame
    // of its end not).
    long framesRun() const { return framesRun_; }

    struct Post {
        std::string name;
        engine::Any arg;
    };

  private:
    bool Execute(const Command& c);
    bool Launch(const Command& c);
    // The launch as a process of its own: the parent waits for the child's
    // end and skips the commands it played; the child returns here and
    // plays on.
    bool LaunchInChild(const Command& c, long index);
    bool FollowChild(const Command& c, LaunchProcess& child);
    [[noreturn]] void EndChild(const char* how, long index);
    void StopEngine();
    bool StepFrames(long frames);
    // Windowed pointer and key input through SDL's queue.
    void PushMouseButton(bool down, engine::Vector2 pixel);
    void PushMouseMotion(engine::Vector2 pixel, bool held);
    void PushBackKey();
    bool TakeScreenshot(const Command& c);
    bool FrameStatsCommand(const Command& c);
    bool ShowCommand(const Command& c);
    void RaiseLowMemory();
    bool CheckImage(const Condition& c, std::string& found);
    std::filesystem::path InDataDir(const std::string& file) const;
    long FramesFor(double seconds) const;
    bool Fail(const Command& c, const std::string& what);
    bool RequireEngine(const Command& c);
    // The screen point of a selector; "" or the reason it has none.
    std::string ScreenPoint(const Selector& s, engine::Vector2& out);
    std::string Resolve(const Selector& s, bool includeInactive, engine::SceneObject*& out);
    // True when it holds; else `found` says what was seen. With
    // waitForWrite (expect), a save condition that does not hold yet runs
    // frames up to the store's next write and reads again; wait-until polls
    // instead.
    bool Check(const Condition& c, std::string& found, bool waitForWrite = false);
    bool CheckCondition(const Condition& c, std::string& found, bool waitForWrite);
    bool CheckSave(const Condition& c, std::string& found, bool waitForWrite);
    bool CheckText(const Condition& c, std::string& found);
    bool CheckChildren(const Condition& c, std::string& found);
    std::filesystem::path StoreFile(const std::string& store) const;
    bool WritePreset(const Command::Preset& p, std::string& error);
    void Checkpoint();
    // Props: the shown inventory bar, a tap at one object through the input
    // of this run, the hold macro.
    std::string TapObject(engine::SceneObject& object);
    void TapAtPoint(engine::Vector2 point);
    bool HoldCommand(const Command& c);
    std::string ResolveItem(const Selector& s, engine::SceneObject*& out);
    std::vector<std::string> sounds_;

    RunnerOptions options_;
    std::filesystem::path dataDir_;
    bool ownDataDir_ = false;
    std::unique_ptr<engine::Engine> engine_;
    bool quit_ = false;
    Command lastLaunch_;
    bool launched_ = false;
    // Commands are numbered in the order they run (repeat bodies once per
    // round); the parent skips up to `resumeAt_` while a child played them.
    long executed_ = 0;
    long resumeAt_ = -1;
    std::unique_ptr<LaunchProcess> child_;  // set in a child: its pipe
    engine::Log::SinkId relaySink_ = -1;
    long framesRun_ = 0;
    std::string failure_;
    std::vector<engine::LogEntry> log_;
    std::vector<Post> posts_;
    // The store files at the last checkpoint (files-unchanged).
    std::map<std::string, std::string> files_;
    engine::Log::SinkId sink_ = -1;
    std::unique_ptr<engine::FrameStats> stats_;
    long drawEvery_ = 1;    // windowed: draw one frame in this many
    long framesSinceDraw_ = 0;
};

// Reads and parses the script file, then runs it; the exit code for the
// process (0 passed, 1 failed or unreadable, 2 parse error).
int RunScriptFile(RunnerOptions options, const std::string& path);

}  // namespace Brinmor4::walk
