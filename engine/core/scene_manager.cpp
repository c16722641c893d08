/*
 * Turns scene names into loaded scenes of the current world. Asynchronous requests wait in a
 * process-wide state, and a hook in the world's frame loop activates those asked for in an earlier
 * frame; LoadScene skips the queue and activates at once. Both ways end in Activate, which makes
 * its checks and reads the file before it unloads anything. Start-up hooks sit in the same state,
 * but they outlast a world, while the queue belongs to one world.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <system_error>

#include "engine/core/guarded.h"
#include "engine/log/log.h"
#include "engine/core/project_settings.h"
#include "engine/core/world.h"
#include "engine/res/content_path.h"
#include "engine/res/scene_file.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr std::string_view kSceneExtension = ".scene.json";

struct PendingLoad {
    std::shared_ptr<SceneLoadOperation> op;
    std::int64_t frame;  // frame count when asked
    bool first;
};

struct StartupHook {
    SceneManager::HookId id;
    bool before;
    std::function<void()> fn;
};

struct State {
    std::vector<StartupHook> hooks;
    SceneManager::HookId nextHook = 1;

    // Per world: the loads waiting for step 1b. The token expires with the
    // world's frame loop, so a new world starts clean.
    World* world = nullptr;
    std::weak_ptr<void> installed;
    std::vector<PendingLoad> pending;
};

State& S() {
    static State state;
    return state;
}

// Call this before queueing, or nothing will drain the queue. The loop's lambda holds the token
// and the state only watches it, so the token dies with the loop. Comparing the address alone
// would not do, as a new world can be created where an old one stood.
void EnsureInstalled(World& world) {
    State& s = S();
    if (s.world == &world && !s.installed.expired()) return;
    // Requests of a former world carry frame numbers from that world's clock, which mean nothing
    // in the new one.
    s.pending.clear();
    auto token = std::make_shared<int>(0);
    s.world = &world;
    s.installed = token;
    world.loop().AddHook(FrameStage::SceneActivation, "SceneManager.ActivatePending",
                         [token] { SceneManager::ActivatePending(); });
}

void RunStartupHooks(bool before) {
    // A copy: a hook may add or remove hooks.
    std::vector<StartupHook> hooks = S().hooks;
    for (const auto& hook : hooks) {
        if (hook.before == before) RunGuarded(before ? "BeforeFirstScene" : "AfterFirstScene", hook.fn);
    }
}

// A refused load completes the operation with an error and returns with the loaded scenes
// untouched. The caller must keep the operation alive throughout, since `name` refers to a string
// inside it.
void Activate(World& world, SceneLoadOperation& op, bool first) {
    const std::string& name = op.sceneName();
    int buildIndex = ProjectSettings::Current().SceneIndex(name);
    if (buildIndex < 0) {
        op.Complete("scene not in the build list: " + name);
        return;
    }
    const std::string path = ProjectSettings::ScenePath(name);
    const std::string file = path + std::string(kSceneExtension);
    std::error_code ec;
    // With the error code overload a file system error gives false instead of throwing, so an
    // unreachable path is reported as missing.
    if (!std::filesystem::is_regular_file(ContentPath::Root() / file, ec)) {
        op.Complete("scene file missing: " + file);
        return;
    }
    // Read before unloading anything, so a broken file loses nothing.
    auto doc = SceneFile::ReadFile(path, kSceneExtension);
    if (!doc) {
        op.Complete("scene file cannot be read: " + file);
        return;
    }
    if (op.mode() == LoadSceneMode::Single) {
        for (SceneId id : world.scenes()) {
            if (id != world.keptScene()) world.UnloadScene(id);
        }
    }
    SceneId scene = world.CreateScene(name, path, buildIndex);
    // Done before the hooks and the build, so code run by either already sees the new scene as the
    // active one.
    world.SetActiveScene(scene);
    if (first) RunStartupHooks(true);
    SceneFile::Build(*doc, nullptr);
    if (first) RunStartupHooks(false);
    // Set before Complete, so a done callback can read the scene id.
    op.SetScene(scene);
    op.Complete();
    Log::Info(std::string(op.mode() == LoadSceneMode::Single ? "Scene active: " : "Scene added and active: ") + name);
}

std::shared_ptr<SceneLoadOperation> Request(std::string_view name, LoadSceneMode mode, bool first) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    World& world = World::Get();
    EnsureInstalled(world);
    // The queue and the caller share the operation, so the load goes ahead even if the caller
    // drops its pointer.
    S().pending.push_back({op, world.clock().frameCount(), first});
    return op;
}

}  // namespace

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Request(name, mode, false);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    // Passing false means that the start-up hooks do not run, even if this is the first scene
    // loaded.
    Activate(World::Get(), *op, false);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadFirstScene(std::string_view name) {
    std::string scene(name);
    // With no name and an empty build list the name stays empty. The request is still queued and
    // then fails in Activate as not in the build list, so the caller gets an operation either way.
    if (scene.empty()) {
        const auto& list = ProjectSettings::Current().BuildScenes();
        if (!list.empty()) scene = list.front();
    }
    return Request(scene, LoadSceneMode::Single, true);
}

void SceneManager::ActivatePending() {
    World* world = World::Current();
    if (world == nullptr) return;
    State& s = S();
    const std::int64_t frame = world->clock().frameCount();
    // The queue is split before anything is activated, because hooks and done callbacks may ask
    // for further loads and so change s.pending. A load asked for in frame 2 is due in frame 3;
    // one asked for while frame 3 activates is not below 3 and waits for frame 4.
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    for (auto& p : s.pending) {
        if (p.frame < frame) due.push_back(std::move(p));
        else later.push_back(std::move(p));
    }
    s.pending = std::move(later);
    for (auto& p : due) Activate(*world, *p.op, p.first);
}

SceneId SceneManager::ActiveScene() {
    World* world = World::Current();
    return world == nullptr ? 0 : world->activeScene();
}

std::string SceneManager::ActiveSceneName() {
    const SceneInfo* info = GetSceneInfo(ActiveScene());
    return info == nullptr ? std::string() : info->name;
}

std::vector<SceneId> SceneManager::LoadedScenes() {
    World* world = World::Current();
    if (world == nullptr) return {};
    // A copy, so taking out the kept scene does not change the world's own list.
    std::vector<SceneId> scenes = world->scenes();
    scenes.erase(std::remove(scenes.begin(), scenes.end(), world->keptScene()), scenes.end());
    return scenes;
}

SceneId SceneManager::KeptScene() {
    World* world = World::Current();
    return world == nullptr ? 0 : world->keptScene();
}

SceneId SceneManager::FindLoadedScene(std::string_view name) {
    SceneId found = 0;
    for (SceneId id : LoadedScenes()) {
        const SceneInfo* info = GetSceneInfo(id);
        // No early exit: the list is in load order, so the last match is the newest scene of that
        // name.
        if (info != nullptr && info->name == name) found = id;
    }
    return found;
}

const SceneInfo* SceneManager::GetSceneInfo(SceneId id) {
    World* world = World::Current();
    return world == nullptr ? nullptr : world->GetScene(id);
}

SceneManager::HookId SceneManager::AddBeforeFirstSceneHook(std::function<void()> hook) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
    // hook.
    HookId id = S().nextHook++;
    S().hooks.push_back({id, true, std::move(hook)});
    return id;
}

SceneManager::HookId SceneManager::AddAfterFirstSceneHook(std::function<void()> hook) {
    HookId id = S().nextHook++;
    S().hooks.push_back({id, false, std::move(hook)});
    return id;
}

void SceneManager::RemoveStartupHook(HookId id) {
    auto& hooks = S().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const StartupHook& h) { return h.id == id; }),
                hooks.end());
}

}  // namespace engine
