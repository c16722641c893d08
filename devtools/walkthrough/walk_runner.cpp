/*
 * Plays a parsed walkthrough script against the running game and stops at the first command that
 * fails. Run hands the commands to Execute, which injects input, steps frames and tests
 * conditions. A launch forks: the child starts the engine and plays on to the next launch or the
 * end, while the parent takes in its log lines, posts and checkpoints, then skips by index what
 * the child has played. Log entries, posts, sounds and a snapshot of the save files, gathered
 * since the last checkpoint, are what many conditions read. Injected input takes effect only when
 * frames are stepped after it.
 */
#include "devtools/walkthrough/walk_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <typeindex>

#include "devtools/walkthrough/walk_debugger.h"
#include "devtools/walkthrough/walk_screen_conditions.h"
#include "devtools/walkthrough/walk_keys.h"
#include "devtools/walkthrough/walk_services.h"
#include "devtools/walkthrough/image_comparison.h"
#include "engine/app/engine.h"
#include "engine/app/frame_stats.h"
#include "engine/app/sdl_front_end.h"
#include "engine/app/sdl_screenshot.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/input/ui_event_system.h"
#include "engine/json/json_writer.h"
#include "engine/json/number_text.h"
#include "engine/math/vector3.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_path.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/text.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/event_center.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework_data/localization/arabic_tool.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/social/social_manager.h"
#include "game/screens/view_ext.h"
#include "game/windows/tip_pop_window.h"
#include "game/flow/game_flows.h"
#include "game/save/game_save_sections.h"
#include "gameplay/gameplay_services.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4::walk {
namespace fs = std::filesystem;
using VyrGame::Visitor;

namespace {

// How long an `expect save` waits for the store's next write when the file
// does not hold the value yet.
constexpr double kSaveWriteWaitSeconds = 10.0;

// Turns an event argument into the text that scripts compare with. Null becomes "(none)", and a
// type outside the list appears as its name in angle brackets. A child process also sends this
// text to its parent in place of the value, so a change of form reaches both the scripts and the
// relay.
std::string ArgText(const engine::Any& a) {
    if (a.IsNull()) return "(none)";
    if (const auto* s = a.TryGet<std::string>()) return *s;
    if (const auto* b = a.TryGet<bool>()) return *b ? "true" : "false";
    if (const auto* i = a.TryGet<int>()) return std::to_string(*i);
    if (const auto* l = a.TryGet<std::int64_t>()) return std::to_string(*l);
    if (const auto* f = a.TryGet<float>()) return engine::json::Dump(nlohmann::ordered_json(*f));
    if (const auto* d = a.TryGet<double>()) return engine::json::Dump(nlohmann::ordered_json(*d));
    return "<" + a.TypeName() + ">";
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Any name other than "error" and "warning" becomes Info. FollowChild uses this to turn the level
// text sent by a child back into a level, so the two names must stay in step with what
// engine::ToString gives.
engine::LogLevel LevelOf(const std::string& name) {
    if (name == "error") return engine::LogLevel::Error;
    if (name == "warning") return engine::LogLevel::Warning;
    return engine::LogLevel::Info;
}

// Because typeid works on the referenced object, the result is the name of the concrete screen
// class, which is what scripts name, and not that of the VyrScreen base.
std::string ClassName(const VyrGame::VyrScreen& screen) { return engine::TypeNameOf(typeid(screen)); }

// The shown screens: the current view, then the open windows bottom first.
std::vector<std::shared_ptr<VyrGame::VyrScreen>> ShownScreens() {
    std::vector<std::shared_ptr<VyrGame::VyrScreen>> out;
    // Either manager may be unset, for instance while services are being reset, so both are tested
    // before use. Window entries without a UI are left out.
    if (Visitor::View)
        if (auto v = Visitor::View->CurrentView()) out.push_back(v);
    if (Visitor::Window)
        for (const auto& view : Visitor::Window->OpenViews())
            if (view && view->UI()) out.push_back(view->UI());
    return out;
}

// Accepts a scene object or a component on one. Anything else, null included, gives null, and
// Resolve then goes on to try the key as a child path.
engine::SceneObject* ObjectOf(engine::Object* o) {
    if (auto* so = dynamic_cast<engine::SceneObject*>(o)) return so;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->sceneObject();
    return nullptr;
}

// An object by path from a scene root, inactive objects included.
engine::SceneObject* FindByPath(const std::string& path) {
    // The leading slash is optional. "/Canvas/Panel/Close" splits into the root name "Canvas" and
    // the rest "Panel/Close", which is looked up from that root.
    std::string p = path;
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    const std::size_t slash = p.find('/');
    const std::string rootName = p.substr(0, slash);
    for (engine::SceneObject* root : engine::World::Get().AllRootObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // Roots may share a name, so a root that lacks the rest of the path does not end the
        // search; the next root of that name is tried.
        if (engine::Transform* t = root->transform().Find(p.substr(slash + 1))) return &t->sceneObject();
    }
    return nullptr;
}

// Why a tap on the shown screen's object would not reach it, or "": the
// object is inactive, a group over it takes no input, or another screen's
// UI (a window, the dimming backdrop, a fading cover) lies over its centre.
// Scenery under the UI does not count: it is below the screen, not over it.
std::string InputBlocker(engine::SceneObject& root) {
    if (!root.activeInHierarchy()) return "its object is inactive";
    if (!engine::CanvasGroup::AllowsInteraction(root)) return "a group over it takes no input";
    engine::Vector2 point;
    engine::UiEventSystem* events = engine::UiEventSystem::current();
    // With no event system, or no screen point for the object, there is nothing to pick against,
    // and the answer is "no blocker" rather than a failure.
    if (!events || !engine::InputInjector::ScreenPointOf(root, point)) return {};
    engine::SceneObject* top = events->PickTopmost(point);
    if (!top || top->transform().IsChildOf(root.transform())) return {};
    if (!top->GetComponentInParent<engine::Canvas>()) return {};
    return top->name() + " lies over it";
}

// Strings come out without their quotes and other values as JSON text, so a script value compares
// directly. The string "3" and the number 3 therefore give the same text.
std::string JsonText(const nlohmann::ordered_json& j) {
    return j.is_string() ? j.get<std::string>() : engine::json::Dump(j);
}

}  // namespace

// An empty dataDir option means a temporary folder of the runner's own, and ownDataDir_ records
// that the runner may delete it. If the folder cannot be made, dataDir_ stays empty and Run
// reports that before any command is played.
WalkRunner::WalkRunner(RunnerOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        std::string templ = (fs::temp_directory_path() / "brinmor4-walk-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and templ
        // holds the final path afterwards.
        if (mkdtemp(templ.data()) != nullptr) {
            dataDir_ = templ;
            ownDataDir_ = true;
        }
    } else {
        dataDir_ = options_.dataDir;
    }
    // Entries are gathered from here on, and Checkpoint empties the list. The log conditions read
    // log_, not the log file.
    sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e); });
}

// The engine stops first, so that log lines from its last frame still reach the sink. The data
// folder is removed only when the runner made it and no failure was recorded; a folder given in
// the options is left alone.
WalkRunner::~WalkRunner() {
    StopEngine();
    engine::Log::RemoveSink(sink_);
    if (ownDataDir_ && failure_.empty()) {
        engine::Log::SetLogFile("");
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

// Returns 0 when the commands all succeed and 1 otherwise. After a launch two processes are in
// this loop in turn: the child carries on from the launch, and the parent resumes once the child
// has reported.
int WalkRunner::Run(const std::vector<Command>& commands) {
    if (dataDir_.empty()) {
        failure_ = options_.scriptName + ": no data folder could be made";
        engine::Log::Error(failure_);
        return 1;
    }
    // Gives the conditions a baseline before the first command, so "files unchanged" has a
    // snapshot to compare with even in a script without a checkpoint of its own.
    Checkpoint();
    int code = 0;
    for (const Command& c : commands)
        if (!Execute(c)) {
            code = 1;
            break;
        }
    // child_ is set only in a child process, which reports its result and exits here. The parent
    // goes on to return the code.
    if (child_) EndChild(code == 0 ? "end" : "fail", -1);
    return code;
}

// Starts a new period for the conditions that look back. The child also sends a 'C' record through
// the same pipe as its log lines and posts, so the parent drops what came before it and keeps what
// comes after, in the same order.
void WalkRunner::Checkpoint() {
    files_ = SnapshotSaveFiles(dataDir_);
    log_.clear();
    posts_.clear();
    if (child_) child_->Send('C', {});
    sounds_.clear();
}

// Records and logs the failure as "script:line: what", and returns false so that a handler can
// return the call itself. The stored text also makes the destructor keep the data folder, and a
// child passes it to its parent.
bool WalkRunner::Fail(const Command& c, const std::string& what) {
    failure_ = options_.scriptName + ":" + std::to_string(c.line) + ": " + what;
    engine::Log::Error(failure_);
    if (ownDataDir_) engine::Log::Info("Walkthrough data folder kept: " + dataDir_.string());
    return false;
}

// The guard for commands that need a running game. It tells "not launched yet" from "has quit",
// because engine_ stays set after the game quits.
bool WalkRunner::RequireEngine(const Command& c) {
    if (!engine_) return Fail(c, Quote(c.text) + " before launch");
    if (quit_) return Fail(c, Quote(c.text) + ": the game has quit");
    return true;
}

// Turns game time into frames, rounded to the nearest. With a step of 0.02, 1 second gives 50
// frames, while 0.005 seconds is a quarter of a frame and gives 0, so a very short wait may run no
// frame at all.
long WalkRunner::FramesFor(double seconds) const {
    double step = engine_ ? engine_->world().loop().step() : options_.fixedDt;
    // Seconds are at most an hour and the step is positive; the bound keeps
    // a tiny step from overflowing the count.
    const double frames = std::min(seconds / step, 1e12);
    return static_cast<long>(std::llround(frames));
}

// The one place where the game advances. It needs engine_ to be set, runs nothing once the game
// has quit, and returns false from then on, so callers that loop can stop.
bool WalkRunner::StepFrames(long frames) {
    using Clock = std::chrono::steady_clock;
    engine::SdlFrontEnd* front = engine_->frontEnd();
    for (long i = 0; i < frames && !quit_; ++i) {
        const auto start = Clock::now();
        if (front) front->PumpEvents();
        const bool go = engine_->world().loop().RunFrame();
        // Drawing comes after the frame has run, and only in windowed mode, where a front end
        // exists. With drawEvery_ at 3, frames 3, 6, 9 and so on are drawn while the others still
        // run in full.
        if (front && ++framesSinceDraw_ >= drawEvery_) {
            framesSinceDraw_ = 0;
            front->DrawFrame();
        }
        // The measured time spans event pumping, the frame itself and any drawing, so undrawn
        // frames count as shorter ones.
        if (stats_) stats_->Add(std::chrono::duration<double>(Clock::now() - start).count());
        // A false result from RunFrame means the game has ended. Preferences are saved here, once,
        // and StopEngine relies on that when it finds quit_ already set.
        if (!go) {
            quit_ = true;
            engine::PreferenceStore::SaveAtQuit();
        }
    }
    return !quit_;
}

// Windowed mode only, as the front end is dereferenced without a test. The event goes into SDL's
// queue and is read by the PumpEvents call of a later StepFrames, so a caller must step a frame
// before the game can see it.
void WalkRunner::PushMouseButton(bool down, engine::Vector2 pixel) {
    engine::SdlFrontEnd& front = *engine_->frontEnd();
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(front.window().window());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // Scripts work in screen pixels while SDL mouse events carry window coordinates, so the pump
    // converts the point.
    front.pump().WindowPointOf(pixel, e.button.x, e.button.y);
    SDL_PushEvent(&e);
}

void WalkRunner::PushMouseMotion(engine::Vector2 pixel, bool held) {
    engine::SdlFrontEnd& front = *engine_->frontEnd();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(front.window().window());
    e.motion.which = 0;
    // The state says which buttons are down during the move; without the left button's mask the
    // motion would look like hovering and not like a drag.
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    front.pump().WindowPointOf(pixel, e.motion.x, e.motion.y);
    SDL_PushEvent(&e);
}

// Steps two frames by itself, one after the key goes down and one after it comes up, so callers
// need not step again.
void WalkRunner::PushBackKey() {
    engine::SdlFrontEnd& front = *engine_->frontEnd();
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(front.window().window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
        // Down in one frame, up in the next, as a key press by hand.
        StepFrames(1);
    }
}

// Relative names land in the data folder, and absolute ones are used as given. Screenshots and the
// images compared with a reference both go through here, so the same name in a script finds the
// same file.
fs::path WalkRunner::InDataDir(const std::string& file) const {
    const fs::path p(file);
    return p.is_absolute() ? p : dataDir_ / p;
}

bool WalkRunner::TakeScreenshot(const Command& c) {
    const fs::path file = InDataDir(c.name);
    std::error_code ec;
    // An error while making the folder is not reported at this point; it shows up as the
    // screenshot not being written.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    engine::SdlFrontEnd* front = engine_->frontEnd();
    // The frame as it stands, drawn again: windowed into the window (and
    // presented), headless offscreen at the screen size.
    const bool written = front ? front->DrawFrame(file.string())
                               : engine::SdlScreenshot::WriteOffscreen(engine_->world(), engine::Screen::width(),
                                                                       engine::Screen::height(), file.string());
    if (!written) return Fail(c, "screenshot " + file.string() + " not written (see the log)");
    return true;
}

// "info" opens the info window with the script's text, and any other name goes to the tip window.
// No frame is stepped here, so a script has to wait before it checks the result.
bool WalkRunner::ShowCommand(const Command& c) {
    if (c.name == "info") {
        if (!VyrGame::Visitor::Window) return Fail(c, Quote(c.text) + ": the game has no window manager");
        ViewExt::OpenInfo(*VyrGame::Visitor::Window, c.shown, std::make_shared<VyrGame::FadeUIMotion>());
        return true;
    }
    std::shared_ptr<TipPopWindow> tip = TipPopWindow::Instance();
    if (!tip) return Fail(c, Quote(c.text) + ": the tip window is not available");
    tip->ShowTip(c.shown);
    return true;
}

void WalkRunner::RaiseLowMemory() {
    // The notice is queued as the platform's would be and taken in at the
    // start of the next frame.
    engine::Application::SimulateLowMemory();
    StepFrames(1);
}

// "begin" starts a new collector, dropping one already running, and StepFrames feeds it. The
// collector lives in the child's memory, so "begin" and "end" must both come before the next
// launch.
bool WalkRunner::FrameStatsCommand(const Command& c) {
    if (c.name == "begin") {
        stats_ = std::make_unique<engine::FrameStats>();
        return true;
    }
    if (!stats_) return Fail(c, "\"frame-stats end\" without \"frame-stats begin\"");
    const std::string text = stats_->Report();
    stats_.reset();
    engine::Log::Info(text);
    std::cout << text << std::endl;
    return true;
}

// Plays one command and returns false after recording a failure. It calls itself for the body of a
// repeat.
bool WalkRunner::Execute(const Command& c) {
    using K = Command::Kind;
    // The index counts executed commands, not script lines, and child and parent must count alike.
    // If launch is 0, wait is 1 and restart is 2, the child stops at 2, and the parent skips 1 and
    // goes on with the restart.
    const long index = executed_++;
    if (resumeAt_ >= 0) {
        // A child played this; repeat bodies are walked to keep the count.
        if (index < resumeAt_ && c.kind != K::Repeat) {
            // The skipping parent still remembers launch settings, because a later restart is
            // carried out from the parent's copy of them.
            if (c.kind == K::Launch) {
                lastLaunch_ = c;
                launched_ = true;
            }
            return true;
        }
        if (index >= resumeAt_) resumeAt_ = -1;
    }
    switch (c.kind) {
        case K::Launch:
            lastLaunch_ = c;
            launched_ = true;
            return LaunchInChild(c, index);
        // Repeats the last launch with its language, screen size and first scene, but keeps the
        // save files: fresh is off and the presets are dropped, since writing them again would
        // overwrite what the game saved. The line number is the restart's own, so a failure points
        // to it.
        case K::Restart: {
            if (!launched_) return Fail(c, "\"restart\" before launch");
            Command again = lastLaunch_;
            again.fresh = false;
            again.presets.clear();
            again.line = c.line;
            return LaunchInChild(again, index);
        }
        case K::Checkpoint:
            Checkpoint();
            return true;
        case K::Wait:
            if (!RequireEngine(c)) return false;
            // A quit during the wait is not a failure here; the next command that needs the game
            // reports it.
            StepFrames(FramesFor(c.seconds));
            return true;
        case K::WaitUntil: {
            std::string found;
            if (engine_ && quit_) {
                // No frame runs any more: what holds now is final.
                if (Check(c.condition, found)) return true;
                return Fail(c, "expected " + c.condition.text + " but the game quit; found " + found);
            }
            if (!RequireEngine(c)) return false;
            // The condition is tested before the first frame and again after each one. A limit of
            // 2 means up to three tests and two frames, and a limit of 0 means one test with no
            // frame.
            const long limit = FramesFor(c.seconds);
            for (long i = 0;; ++i) {
                if (Check(c.condition, found)) return true;
                if (i >= limit) break;
                PaceWebRequests();
                if (!StepFrames(1)) {
                    if (Check(c.condition, found)) return true;
                    return Fail(c, "expected " + c.condition.text + " but the game quit; found " + found);
                }
            }
            return Fail(c, "expected " + c.condition.text + " within " + engine::json::DoubleToShortestText(c.seconds) +
                               " s; found " + found);
        }
        case K::Expect: {
            // Only a launch is required, not a running game, because a script must be able to
            // check that the game has quit and what it left in its files.
            if (!engine_) return Fail(c, Quote(c.text) + " before launch");
            std::string found;
            if (Check(c.condition, found, true)) return true;
            return Fail(c, "expected " + c.condition.text + "; found " + found);
        }
        case K::Tap:
        case K::TapAt: {
            if (!RequireEngine(c)) return false;
            engine::Vector2 point(c.x, c.y);
            // For a tap on a selector the point is worked out from the object's present place; the
            // coordinates of the command serve only for TapAt.
            if (c.kind == K::Tap) {
                std::string why = ScreenPoint(c.selector, point);
                if (!why.empty()) return Fail(c, "cannot tap " + c.selector.text + ": " + why);
            }
            TapAtPoint(point);
            return true;
        }
        case K::Drag: {
            if (!RequireEngine(c)) return false;
            // Both ends are resolved before the pointer goes down, so a missing target fails
            // without leaving a press behind. The end point is not looked up again if the target
            // moves during the drag.
            engine::Vector2 from, to;
            std::string why = ScreenPoint(c.selector, from);
            if (!why.empty()) return Fail(c, "cannot drag from " + c.selector.text + ": " + why);
            why = ScreenPoint(c.target, to);
            if (!why.empty()) return Fail(c, "cannot drag to " + c.target.text + ": " + why);
            // Down, then the moves spread over the time (at least a frame
            // each), then up one frame after the last move.
            const long total = std::max<long>(c.count, FramesFor(c.seconds));
            const bool windowed = engine_->windowed();
            if (windowed) {
                PushMouseMotion(from, false);
                PushMouseButton(true, from);
            } else {
                engine::InputInjector::PointerDown(-1, from);
            }
            StepFrames(1);
            long done = 0;
            for (int i = 1; i <= c.count && !quit_; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(c.count);
                const engine::Vector2 at = engine::Vector2::LerpUnclamped(from, to, t);
                if (windowed) PushMouseMotion(at, true);
                else engine::InputInjector::PointerMove(-1, at);
                // Spreads the frames evenly without piling up rounding errors, as each move is
                // placed by its share of the total. With 4 moves over 10 frames the due marks are
                // 3, 5, 8 and 10, which gives steps of 3, 2, 3 and 2 frames.
                const long due = std::llround(static_cast<double>(i) * static_cast<double>(total) / c.count);
                StepFrames(std::max<long>(1, due - done));
                done = std::max(due, done + 1);
            }
            if (windowed) PushMouseButton(false, to);
            else engine::InputInjector::PointerUp(-1, to);
            StepFrames(1);
            return true;
        }
        case K::Back:
            if (!RequireEngine(c)) return false;
            // Both ways take two frames: PushBackKey steps them itself, while the injected key
            // needs them stepped here.
            if (engine_->windowed()) {
                PushBackKey();
                return true;
            }
            engine::InputInjector::Back();
            StepFrames(2);
            return true;
        case K::Screenshot:
            if (!RequireEngine(c)) return false;
            return TakeScreenshot(c);
        case K::FrameStats:
            if (!RequireEngine(c)) return false;
            return FrameStatsCommand(c);
        case K::Show:
            if (!RequireEngine(c)) return false;
            return ShowCommand(c);
        // Works without a running game. Set before the first launch, the rate is inherited by the
        // children forked later; set after a launch, it lasts until that child ends, because the
        // parent skips the command.
        case K::Drawing:
            drawEvery_ = c.count;
            framesSinceDraw_ = 0;
            return true;
        case K::LowMemory:
            if (!RequireEngine(c)) return false;
            RaiseLowMemory();
            return true;
        case K::Hold:
        case K::Use: {
            if (!RequireEngine(c)) return false;
            if (!HoldCommand(c)) return false;
            if (c.kind == K::Hold) return true;
            engine::Vector2 point;
            // The point is looked up after HoldCommand has succeeded, so it reflects the screen as
            // it stands then.
            std::string why = ScreenPoint(c.selector, point);
            if (!why.empty()) return Fail(c, "cannot tap " + c.selector.text + ": " + why);
            TapAtPoint(point);
            return true;
        }
        case K::Scene: {
            if (!RequireEngine(c)) return false;
            // The level manager is preferred when there is one, and its load gives no result to
            // test here. A script has to confirm the arrival with a scene condition.
            if (Visitor::Level) {
                Visitor::Level->LoadScene(c.name);
                StepFrames(1);
                return true;
            }
            auto op = engine::SceneManager::LoadSceneAsync(c.name);
            StepFrames(1);
            // Only a load that has already finished with an error counts as a failure. One still
            // in progress after this frame passes, so the scene may not be active yet when the
            // next command runs.
            if (op->isDone() && !op->error().empty()) return Fail(c, "scene " + c.name + " not loaded: " + op->error());
            return true;
        }
        case K::Services: {
            // Some service commands can be played before a launch, so the need for a running game
            // depends on the words of the command.
            if (ServicesCommandNeedsGame(c.words) && !RequireEngine(c)) return false;
            const std::string error = RunServicesCommand(c.words);
            if (!error.empty()) return Fail(c, error);
            return true;
        }
        case K::Keys: {
            if (!RequireEngine(c)) return false;
            const std::string error = RunKeyCommand(c.words);
            if (!error.empty()) return Fail(c, error);
            StepFrames(2);
            return true;
        }
        case K::Debugger: {
            if (!RequireEngine(c)) return false;
            const std::string error = RunDebuggerCommand(c.words);
            if (!error.empty()) return Fail(c, error);
            return true;
        }
        // The repeat takes one index and each pass of its body takes more. A repeat of 3 passes
        // over 2 commands that starts at index 5 covers 5 to 11, so a launch inside it can be
        // resumed at the right pass.
        case K::Repeat:
            for (int i = 0; i < c.count; ++i)
                for (const Command& inner : c.body)
                    if (!Execute(inner)) return false;
            return true;
    }
    return Fail(c, "unknown command");
}

// Ends the previous game if this process is a child, then forks. The child returns from here with
// the game started and plays on in Run; the parent stays in FollowChild until the child has
// finished.
bool WalkRunner::LaunchInChild(const Command& c, long index) {
    // A child that reaches the next launch ends here and hands it back.
    if (child_) EndChild("next", index);
    auto process = std::make_unique<LaunchProcess>();
    std::string error;
    switch (process->Fork(error)) {
        case LaunchProcess::Side::Failed:
            return Fail(c, "the game's process did not start: " + error);
        case LaunchProcess::Side::Child: {
            child_ = std::move(process);
            LaunchProcess* pipe = child_.get();
            // The relay goes in before Launch, so that errors during the start reach the parent
            // too. EndChild removes it before the child exits.
            relaySink_ = engine::Log::AddSink([pipe](const engine::LogEntry& e) {
                pipe->Send('L', {engine::ToString(e.level), e.text, e.context});
            });
            return Launch(c);
        }
        case LaunchProcess::Side::Parent:
            break;
    }
    return FollowChild(c, *process);
}

// Reads the child's records until its 'E' record arrives or the pipe ends. Records with an
// unexpected number of fields, or of another kind, are ignored.
bool WalkRunner::FollowChild(const Command& c, LaunchProcess& child) {
    LaunchProcess::Record r;
    std::optional<LaunchProcess::Record> end;
    while (!end && child.Receive(r)) {
        switch (r.kind) {
            case 'L':
                if (r.fields.size() == 3) engine::Log::Relay({LevelOf(r.fields[0]), r.fields[1], r.fields[2]});
                break;
            case 'P':
                // The argument arrives as text and is stored as a string. ArgText returns a string
                // unchanged, so an event condition after the next launch compares the same text as
                // it would have in the child.
                if (r.fields.size() == 2) posts_.push_back({r.fields[0], engine::Any(r.fields[1])});
                break;
            case 'C':
                Checkpoint();
                break;
            case 'E':
                if (r.fields.size() == 4) end = std::move(r);
                break;
            default:
                break;
        }
    }
    const std::string how = child.Wait();
    // Without an 'E' record the child died or left on its own. Even exit code 0 is a failure then,
    // because nothing says how far the script got.
    if (!end) return Fail(c, "the game's process ended (" + (how.empty() ? std::string("exit code 0") : how) +
                                 ") before the script went on");
    framesRun_ = std::strtol(end->fields[3].c_str(), nullptr, 10);
    if (end->fields[0] == "fail") {
        // The child logged it; its data folder stays for a look.
        failure_ = end->fields[2];
        return false;
    }
    // "next" gives the index of the launch at which the parent takes over. "end" means the script
    // was played to its end, and LONG_MAX makes the parent skip everything that is left.
    resumeAt_ = end->fields[0] == "next" ? std::strtol(end->fields[1].c_str(), nullptr, 10) : LONG_MAX;
    return true;
}

// Closes a child's part of the script with "next", "end" or "fail". The engine stops before the
// 'E' record is sent, so the saves are written before the parent can fork the next game, and log
// lines from the last frame are still relayed.
void WalkRunner::EndChild(const char* how, long index) {
    // The count is read before StopEngine, which destroys the engine. The frame run for quitting
    // is therefore not included.
    if (engine_) framesRun_ = static_cast<long>(engine_->world().loop().framesRun());
    StopEngine();
    engine::Log::RemoveSink(relaySink_);
    // This must be the last record, because the parent stops reading at it. Its four fields are
    // the outcome, the index to resume at, the failure text and the frame count; FollowChild reads
    // them by position.
    child_->Send('E', {how, std::to_string(index), failure_, std::to_string(framesRun_)});
    engine::Log::SetLogFile("");
    child_->Exit(std::string_view(how) == "fail" ? 1 : 0);
}

// Prepares files and settings first and starts the engine last, since the game may read its stores
// while starting. A failure returns through Fail, and Run then ends the child.
bool WalkRunner::Launch(const Command& c) {
    StopEngine();
    std::error_code ec;
    std::string folderError;
    if (!engine::DataPath::EnsureFolder(dataDir_, &folderError))
        return Fail(c, "the data folder " + dataDir_.string() + " is not usable: " + folderError);
    // Empties the folder but keeps the folder itself. This has to come before the presets, which
    // would be deleted otherwise.
    if (c.fresh) {
        for (const auto& entry : fs::directory_iterator(dataDir_, ec)) fs::remove_all(entry.path(), ec);
        if (ec) return Fail(c, "could not empty the data folder " + dataDir_.string() + ": " + ec.message());
    }
    ApplyWalkServices(c.servicesUrl, c.servicesCa);
    for (const Command::Preset& p : c.presets) {
        std::string error;
        if (!WritePreset(p, error)) return Fail(c, "--preset " + p.store + " " + p.key + ": " + error);
    }
    if (!c.language.empty()) {
        engine::SystemLanguage lang = engine::SystemInfo::LanguageFromLocale(c.language);
        // An unrecognised locale is a failure, so a script cannot go on in a language it did not
        // ask for.
        if (lang == engine::SystemLanguage::Unknown) return Fail(c, "unknown language " + Quote(c.language));
        engine::SystemInfo::SetLanguageOverride(lang);
    }
    // A width of 0 or less leaves the screen size as it is.
    if (c.screenWidth > 0) engine::Screen::SetSize(c.screenWidth, c.screenHeight);

    // A new process as far as the game can tell: application flags, the
    // locator and the single instances start over; files stay.
    engine::Application::ResetForTests();
    engine::PreferenceStore::ResetInstanceForTests();
    VyrGame::SocialManager::Internal_ResetInstance();
    Visitor::Internal_Reset();
    RegisterGameplayServices();

    engine::EngineOptions o;
    o.headless = !options_.windowed;
    o.renderer = options_.renderer;
    o.uncapped = options_.uncapped;
    o.screenWidth = c.screenWidth;
    o.screenHeight = c.screenHeight;
    o.contentRoot = options_.contentRoot;
    o.dataDir = dataDir_.string();
    o.seed = options_.seed;
    o.fixedDt = options_.fixedDt;
    o.firstScene = FlowMainGame::RouteFirstScene(c.firstScene);
    engine_ = std::make_unique<engine::Engine>(o);
    quit_ = false;
    // On failure the engine is dropped at once, so the later StopEngine finds none and does not
    // try to run a quitting frame.
    if (!engine_->Start()) {
        engine_.reset();
        return Fail(c, "the game did not start (see the log)");
    }
    if (options_.windowed && !engine_->windowed()) {
        engine_.reset();
        return Fail(c, "no window could be opened (see the log)");
    }
    // The observers go in after Start and before the first frame, so posts made during Start are
    // not recorded. A post is kept here with its real value and sent to the parent as text.
    Visitor::EventCenter().SetPostObserver([this](std::string_view name, const engine::Any& arg) {
        posts_.push_back({std::string(name), arg});
        if (child_) child_->Send('P', {name, ArgText(arg)});
    });
    VyrGame::SoundManager::playObserver = [this](std::string_view id) { sounds_.emplace_back(id); };
    StepFrames(1);
    // The first scene is tested after one frame, so a wrong scene name fails at the launch line
    // and not at some later command.
    if (!engine_->firstSceneLoaded())
        return Fail(c, "the first scene " +
                           Quote(c.firstScene.empty() ? std::string("of the build list") : c.firstScene) +
                           " did not load");
    return true;
}

// Takes two frames in both modes. In a window, press and release fall in separate frames, so the
// game sees the button down before it comes up.
void WalkRunner::TapAtPoint(engine::Vector2 point) {
    if (engine_->windowed()) {
        // The mouse moves there first, as a hand would.
        PushMouseMotion(point, false);
        PushMouseButton(true, point);
        StepFrames(1);
        PushMouseButton(false, point);
        StepFrames(1);
        return;
    }
    engine::InputInjector::Tap(point);
    StepFrames(2);
}

// Does nothing without an engine, so it can be called at any time. Afterwards there is no engine,
// no observer and no quit mark, which is the state Launch starts from.
void WalkRunner::StopEngine() {
    if (!engine_) return;
    if (!quit_) {
        // The quit path: the stores write in this frame's late update.
        engine::Application::Quit();
        StepFrames(1);
        // Saves only when the quitting frame did not end the loop. If it did, StepFrames has
        // already saved, so either way preferences are saved once.
        if (!quit_) engine::PreferenceStore::SaveAtQuit();
    }
    // The observers hold a pointer to this runner, so they are taken off before the engine goes.
    Visitor::EventCenter().SetPostObserver(nullptr);
    VyrGame::SoundManager::playObserver = nullptr;
    engine_.reset();
    Visitor::Internal_Reset();
    quit_ = false;
}

// Finds the object a selector names, returning "" on success and otherwise the reason. Callers
// must test the text and not out, because an inactive UI object is still stored in out along with
// its reason.
std::string WalkRunner::Resolve(const Selector& s, bool includeInactive, engine::SceneObject*& out) {
    out = nullptr;
    using K = Selector::Kind;
    switch (s.kind) {
        case K::Scene:
            out = includeInactive ? FindByPath(s.path) : engine::SceneObject::Find(s.path);
            if (!out) return includeInactive ? "no object at that path" : "no active object at that path";
            return {};
        case K::Ui: {
            for (const auto& screen : ShownScreens()) {
                // The first shown screen of that class decides, starting with the current view and
                // then the windows from the bottom. A second one of the same class is not
                // searched.
                if (ClassName(*screen) != s.screen) continue;
                engine::SceneObject* root = screen->Asset();
                if (!root) return "screen " + s.screen + " has no object yet";
                // A key in the screen's reference collector comes first, and only if it gives no
                // object is the same text tried as a child path.
                if (auto* rc = root->GetComponent<VyrGame::ReferenceCollector>())
                    out = ObjectOf(rc->GetObject(s.path));
                if (!out)
                    if (engine::Transform* t = root->transform().Find(s.path)) out = &t->sceneObject();
                if (!out) return "screen " + s.screen + " has no key or child " + Quote(s.path);
                if (!includeInactive && !out->activeInHierarchy()) return Quote(s.path) + " is inactive";
                return {};
            }
            return "screen " + s.screen + " is not shown";
        }
        case K::Item:
            return ResolveItem(s, out);
        case K::Type: {
            // Among components only: a tree node may share the simple name.
            const engine::TypeInfo* wanted =
                engine::TypeRegistry::Instance().Find(s.type, engine::TypeCategory::Component);
            if (!wanted) return "no component type " + Quote(s.type);
            for (engine::Component* comp : engine::World::Get().AllComponents()) {
                const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find(std::type_index(typeid(*comp)));
                // Subclasses of the wanted type match too, and components whose class is not
                // registered are passed over. The first match in the world's order is taken.
                if (!t || !t->IsA(*wanted)) continue;
                if (!includeInactive && !comp->sceneObject().activeInHierarchy()) continue;
                if (!s.field.empty()) {
                    // The field is compared as text through JsonText, so a boolean is written true
                    // in the script and a string without quotes. A component lacking the field is
                    // skipped.
                    engine::Json j = engine::FieldsToJson(*comp);
                    if (!j.contains(s.field) || JsonText(j[s.field]) != s.value) continue;
                }
                out = &comp->sceneObject();
                return {};
            }
            return "no " + std::string(includeInactive ? "" : "active ") + "component matches";
        }
        case K::World:
            return "a world point is not an object";
    }
    return "unknown selector";
}

// Gives the pixel at which input for the selector should go, or the reason why there is none. An
// inactive object is refused, as it could not take a tap.
std::string WalkRunner::ScreenPoint(const Selector& s, engine::Vector2& out) {
    if (s.kind == Selector::Kind::World) {
        engine::Camera* camera = Visitor::SceneCamera();
        if (!camera) return "no scene camera";
        // World points are given as x and y only and are taken to lie on the plane z = 0.
        engine::Vector3 p = camera->WorldToScreen(engine::Vector3(s.x, s.y, 0.0f));
        out = engine::Vector2(p.x, p.y);
        return {};
    }
    engine::SceneObject* object = nullptr;
    std::string why = Resolve(s, false, object);
    if (!why.empty()) return why;
    if (!engine::InputInjector::ScreenPointOf(*object, out)) return "no camera shows " + object->LogName();
    return {};
}

// Adds negation to CheckCondition. For a negated condition that does hold, found is rewritten to
// say so, with the condition's own text standing in when no finding was given.
bool WalkRunner::Check(const Condition& c, std::string& found, bool waitForWrite) {
    // A negated condition does not wait for the next save: a value that is absent now already
    // satisfies it, and waiting could only bring in the value.
    const bool holds = CheckCondition(c, found, waitForWrite && !c.negate);
    if (c.negate && holds) found = "it holds (" + (found.empty() ? c.text : found) + ")";
    return c.negate ? !holds : holds;
}

// Tests the plain condition and describes in found what was seen instead, for the failure message.
// Some conditions leave found as it is when they hold.
bool WalkRunner::CheckCondition(const Condition& c, std::string& found, bool waitForWrite) {
    using K = Condition::Kind;
    switch (c.kind) {
        case K::Scene: {
            std::string name = engine::SceneManager::ActiveSceneName();
            found = "scene " + Quote(name);
            return name == c.name;
        }
        case K::View: {
            std::shared_ptr<VyrGame::VyrView> view = Visitor::View ? Visitor::View->CurrentView() : nullptr;
            // The view counts once its showing has completed and a tap on it
            // would reach it.
            std::string name = view ? ClassName(*view) : std::string();
            // Being the current view is not enough. While it is still showing or something covers
            // it the condition fails, and found names the reason, so a wait can run until taps
            // would get through.
            const bool shown = view && view->Asset() && view->IsShowed();
            const std::string covered = shown ? InputBlocker(*view->Asset()) : std::string();
            found = view ? "view " + name + (shown ? "" : " (not shown yet)") +
                               (covered.empty() ? "" : " (takes no input: " + covered + ")")
                         : std::string("no view");
            return shown && covered.empty() && name == c.name;
        }
        case K::Window: {
            std::string open;
            bool isOpen = false;
            if (Visitor::Window)
                for (const auto& view : Visitor::Window->OpenViews()) {
                    if (!view || !view->UI()) continue;
                    // Open counts once the window's object is there.
                    std::string name = ClassName(*view->UI());
                    const bool created = view->UI()->Asset() != nullptr;
                    open += (open.empty() ? "" : ", ") + name + (created ? "" : " (not shown yet)");
                    // A window that is listed but has no object yet counts as neither open nor
                    // closed: a check for open sees false, and a check for closed sees true. A
                    // wait for either state thus goes on until the window is settled.
                    if (name == c.name) isOpen = c.open ? created : true;
                }
            found = open.empty() ? "no open window" : "open windows: " + open;
            return isOpen == c.open;
        }
        case K::Log: {
            const engine::LogLevel level = LevelOf(c.name);
            int lines = 0;
            for (const engine::LogEntry& e : log_) {
                // The level must match exactly, so an error line does not satisfy a check for a
                // warning. The text is searched for as a part of the line.
                if (e.level != level) continue;
                ++lines;
                if (e.text.find(c.key) != std::string::npos) return true;
            }
            found = std::to_string(lines) + " " + c.name + " line(s) since the checkpoint, none containing " +
                    Quote(c.key);
            return false;
        }
        case K::NoError:
            for (const engine::LogEntry& e : log_)
                if (e.level == engine::LogLevel::Error) {
                    found = "error " + Quote(e.text);
                    return false;
                }
            return true;
        case K::Save:
            return CheckSave(c, found, waitForWrite);
        case K::Event: {
            std::string seen;
            for (const Post& p : posts_) {
                if (p.name != c.name) continue;
                const std::string arg = ArgText(p.arg);
                // Without an argument in the condition a post of that name is enough. Otherwise
                // the texts are compared, so a post with the number 3 is matched by "3" and one
                // without an argument by "(none)".
                if (!c.arg || *c.arg == arg) return true;
                seen += (seen.empty() ? "" : ", ") + arg;
            }
            found = seen.empty() ? "no post of " + Quote(c.name) + " since the checkpoint"
                                 : Quote(c.name) + " posted with " + seen;
            return false;
        }
        case K::Active: {
            engine::SceneObject* object = nullptr;
            // Inactive objects are included, so found can tell "inactive" from "no object at that
            // path". Both give false, and a negated check holds for both.
            std::string why = Resolve(c.selector, true, object);
            if (!why.empty()) {
                found = why;
                return false;
            }
            found = object->name() + (object->activeInHierarchy() ? " active" : " inactive");
            return object->activeInHierarchy();
        }
        case K::Achievement: {
            auto social = Visitor::Social();
            if (!social || !social->ActivePlatform()) {
                found = "no social platform started";
                return false;
            }
            bool unlocked = social->IsAchievementUnlocked(c.name);
            found = "achievement " + c.name + (unlocked ? " unlocked" : " locked");
            return unlocked;
        }
        case K::Unlocked: {
            auto games = Visitor::MiniGame();
            const bool unlocked = games && games->IsUnlock(c.name);
            found = c.name + (unlocked ? " unlocked" : " not unlocked");
            return unlocked;
        }
        case K::InBar: {
            const bool in = PropBackpackSaveData::Instance().Contains(c.name);
            found = "prop " + c.name + (in ? " in the bar" : " not in the bar");
            return in;
        }
        case K::Sound: {
            if (std::find(sounds_.begin(), sounds_.end(), c.name) != sounds_.end()) return true;
            std::string seen;
            for (const std::string& id : sounds_) seen += (seen.empty() ? "" : ", ") + id;
            found = seen.empty() ? "no sound since the checkpoint" : "sounds since the checkpoint: " + seen;
            return false;
        }
        case K::Text:
            return CheckText(c, found);
        case K::Image:
            return CheckImage(c, found);
        case K::Colour: {
            engine::SceneObject* object = nullptr;
            std::string why = Resolve(c.selector, false, object);
            if (!why.empty()) {
                found = why;
                return false;
            }
            return CheckColour(c, *object, found);
        }
        case K::Covered:
            return CheckCovered(found);
        case K::Quit:
            found = quit_ ? "the game has quit" : "the game runs";
            return quit_;
        case K::FilesUnchanged:
            // Compares with the snapshot taken at the last checkpoint, or at the start of Run.
            return CheckFilesUnchanged(files_, dataDir_, found);
        case K::Children:
            return CheckChildren(c, found);
    }
    found = "unknown condition";
    return false;
}

bool WalkRunner::CheckChildren(const Condition& c, std::string& found) {
    engine::SceneObject* object = nullptr;
    std::string why = Resolve(c.selector, false, object);
    if (!why.empty()) {
        found = why;
        return false;
    }
    std::string names;
    for (engine::Transform* child : object->transform().children()) {
        // A child counts by its own active flag. With children A, C and a switched-off B between
        // them, the text is "A,C", in the order of the hierarchy and with no space after the
        // comma.
        if (!child->sceneObject().activeSelf()) continue;
        names += (names.empty() ? "" : ",") + child->sceneObject().name();
    }
    found = "children " + names;
    return names == c.value;
}

// Compares the whole text of a label, not a part of it. With localized set, the script's value is
// a key, and its text in the current language is what the label must show.
bool WalkRunner::CheckText(const Condition& c, std::string& found) {
    engine::SceneObject* object = nullptr;
    std::string why = Resolve(c.selector, false, object);
    if (!why.empty()) {
        found = why;
        return false;
    }
    const std::string* shown = nullptr;
    // Text is looked at before MeshText, so an object with both is judged by its Text.
    if (const auto* text = object->GetComponent<engine::Text>()) shown = &text->text();
    else if (const auto* mesh = object->GetComponent<engine::MeshText>()) shown = &mesh->text();
    if (!shown) {
        found = object->name() + " has no label";
        return false;
    }
    std::string wanted = c.value;
    // A key without a text is a failure with its own message, so it is not mistaken for a label
    // showing the wrong words.
    if (c.localized) {
        VyrGame::LocalizationManager* texts = Visitor::Localization();
        std::optional<std::string> localized = texts ? texts->GetLocalization(c.value) : std::nullopt;
        if (!localized) {
            found = "no text for the key " + Quote(c.value);
            return false;
        }
        wanted = *localized;
        // A right-to-left mesh label holds its text shaped for drawing.
        const auto* mesh = object->GetComponent<engine::MeshText>();
        if (mesh != nullptr && mesh->isRightToLeft() && object->GetComponent<engine::Text>() == nullptr)
            wanted = VyrGame::ArabicTool::GetFixedText(wanted);
    }
    found = object->name() + " shows " + Quote(*shown);
    return *shown == wanted;
}

bool WalkRunner::CheckImage(const Condition& c, std::string& found) {
    fs::path reference(c.key);
    // The taken image is looked for in the data folder, but the reference beside the script, so
    // references can be kept with the scripts that use them.
    if (reference.is_relative() && !options_.scriptFolder.empty()) reference = fs::path(options_.scriptFolder) / reference;
    const ImageComparison diff = ImageComparison::Compare(InDataDir(c.name), reference, c.tolerance);
    found = diff.Describe(c.tolerance);
    // Two limits apply: tolerance goes into the comparison itself, and differPercent bounds how
    // much of the image may differ. A comparison that could not be made fails whatever the
    // percentage.
    return diff.compared() && diff.DifferingPercent() <= c.differPercent;
}

namespace {
// Store names become file names: letters, digits, '_' and '-' only.
bool SafeStoreName(const std::string& name) {
    // With no dots or slashes allowed, a name from a script cannot lead out of the save folder.
    // The cast matters because std::isalnum is undefined for negative char values.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
    });
}
}  // namespace

// Prefers <store>.sav and turns to a signed-in user's file only when that is missing. When neither
// exists it returns the plain name, so the error names the file that was expected.
fs::path WalkRunner::StoreFile(const std::string& store) const {
    const fs::path folder = dataDir_ / "savedatas";
    fs::path exact = folder / (store + ".sav");
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    // A store of a signed-in user: <store>_<user>.sav.
    std::vector<fs::path> named;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(store + "_", 0) == 0 && name.size() > 4 && name.ends_with(".sav")) named.push_back(entry.path());
    }
    // The order of a directory listing is unspecified, so the names are sorted to make the choice
    // repeatable. The order is by characters: game_12.sav comes before game_7.sav.
    std::sort(named.begin(), named.end());
    return named.empty() ? exact : named.front();
}

namespace {

// The store file's dictionary; false with `error` when it does not read.
bool ReadStore(const fs::path& file, nlohmann::ordered_json& dict, std::string& error) {
    engine::FileReadResult r = engine::ReadWholeFile(file);
    if (!r) {
        error = r.notFound ? "no file " + file.filename().string() : r.error;
        return false;
    }
    std::string_view text = r.data;
    // Drops the three bytes of a UTF-8 byte order mark. The view points into r.data, so r has to
    // live until parsing is done.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    engine::json::ParseResult p = engine::json::Parse(text);
    if (!p.ok) {
        // The length-prefixed form: the object starts after the prefix.
        std::size_t brace = text.find('{');
        // Everything before the first brace is dropped without being read, so the length itself is
        // not checked against the text.
        if (brace != std::string_view::npos) p = engine::json::Parse(text.substr(brace));
    }
    if (!p.ok || !p.value.is_object()) {
        error = file.filename().string() + " is not a JSON object";
        return false;
    }
    dict = std::move(p.value);
    return true;
}

}  // namespace

// Compares one key of a store file with the wanted value. With waitForWrite set and the game
// running, a mismatch is given a second chance at the store's next write.
bool WalkRunner::CheckSave(const Condition& c, std::string& found, bool waitForWrite) {
    if (!SafeStoreName(c.name)) {
        found = "store name " + Quote(c.name) + " is not allowed";
        return false;
    }
    const fs::path file = StoreFile(c.name);
    // Reads the file afresh at each call and sets found whether or not the value matches, so the
    // verdict and the message come from the same contents.
    auto read = [&] {
        nlohmann::ordered_json dict;
        std::string error;
        if (!ReadStore(file, dict, error)) {
            found = error;
            return false;
        }
        if (!dict.contains(c.key)) {
            found = "no key " + c.key + " in " + file.filename().string();
            return false;
        }
        std::string value = JsonText(dict[c.key]);
        if (c.jsonPath.empty()) {
            found = c.key + " = " + value;
            return value == c.value;
        }
        // With a path, the key's value is itself parsed as JSON. If the key bag holds the text
        // {"n":3}, the path /n is compared as "3" and found reads "bag/n = 3".
        engine::json::ParseResult inner = engine::json::Parse(value);
        if (!inner.ok) {
            found = c.key + " is not JSON: " + value;
            return false;
        }
        try {
            // at throws when the path is malformed or leads nowhere. The catch turns that into an
            // ordinary mismatch, so a wait can go on.
            const nlohmann::ordered_json& at = inner.value.at(nlohmann::ordered_json::json_pointer(c.jsonPath));
            found = c.key + c.jsonPath + " = " + JsonText(at);
            return JsonText(at) == c.value;
        } catch (const std::exception&) {
            found = "no " + c.jsonPath + " in " + c.key + " = " + value;
            return false;
        }
    };
    if (read()) return true;
    if (!waitForWrite || !engine_ || quit_) return false;
    // Not there yet: wait for the store's next write, then read again.
    const std::string before = engine::ReadWholeFile(file).data;
    // The wait is in game time: at a step of 0.02, 10 seconds are 500 frames, however long they
    // take to run.
    const long limit = FramesFor(kSaveWriteWaitSeconds);
    for (long i = 0; i < limit && !quit_; ++i) {
        StepFrames(1);
        // The first change of the file's contents settles the matter, since the value is read once
        // more and that answer is final. A later write is not waited for.
        if (engine::ReadWholeFile(file).data != before) return read();
    }
    return false;
}

// Puts one key into a store file before the game starts, keeping the other keys of a file already
// there. It writes to <store>.sav, which StoreFile prefers over a user's file.
bool WalkRunner::WritePreset(const Command::Preset& p, std::string& error) {
    if (!SafeStoreName(p.store)) {
        error = "store name " + Quote(p.store) + " is not allowed";
        return false;
    }
    const fs::path folder = dataDir_ / "savedatas";
    if (!engine::DataPath::EnsureFolder(folder, &error)) return false;
    const fs::path file = folder / (p.store + ".sav");
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    std::error_code ec;
    // A file that exists but cannot be read stops the preset with an error, so its contents are
    // not replaced by a dictionary holding just this key.
    if (fs::exists(file, ec) && !ReadStore(file, dict, error)) return false;
    dict[p.key] = p.value;
    engine::FileWriteResult w = engine::WriteFileAtomic(file, engine::json::Dump(dict));
    if (!w) error = w.error;
    return w.ok;
}

// Returns 0 for a passed script, 1 when the script cannot be read or a command fails, and 2 when
// it does not parse. The script is parsed in full first, so a syntax error shows up before the
// game is launched.
int RunScriptFile(RunnerOptions options, const std::string& path) {
    engine::FileReadResult r = engine::ReadWholeFile(path);
    if (!r) {
        engine::Log::Error("Walkthrough script not read: " + r.error);
        return 1;
    }
    Script script = ParseScript(r.data);
    if (!script.ok()) {
        engine::Log::Error(path + ": " + script.error);
        return 2;
    }
    options.scriptName = path;
    // Reference images are found from this folder, which by default is the one holding the script.
    if (options.scriptFolder.empty()) options.scriptFolder = fs::path(path).parent_path().string();
    WalkRunner runner(std::move(options));
    int code = runner.Run(script.commands);
    // Logged by the parent alone, as a child leaves through EndChild inside Run.
    if (code == 0) engine::Log::Info("Walkthrough passed: " + path);
    return code;
}

}  // namespace Brinmor4::walk
