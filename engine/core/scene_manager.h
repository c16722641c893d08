#pragma once
// Scene loading by name from the build list of the project settings. The
// scene "X" is the file Scenes/X.scene.json under the content root.
//
// LoadSceneAsync asks for a load that activates at frame step 1b of the next
// frame:
//   1. single mode unloads every scene but the kept one (disable, then
//      destroy hooks, children first);
//   2. the new scene's objects are created, given their fields and
//      references, awoken and enabled (all awoken before any starts);
//   3. the scene becomes the active scene;
//   4. the operation is done.
// Its components start at step 2 of that frame. A name that is not in the
// build list completes the operation with the error "scene not in the build
// list: <name>" and unloads nothing; a scene file that is missing or cannot
// be read completes it with an error and unloads nothing either. The engine
// logs nothing for these; the caller decides.
//
// Start-up hooks run around the first scene only (LoadFirstScene): the
// before-hooks right before its objects are created, the after-hooks once
// they are awoken and before any of them starts.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/res/async_operation.h"

namespace engine {

struct SceneInfo;

enum class LoadSceneMode { Single, Additive };

class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, LoadSceneMode mode) : name_(std::move(name)), mode_(mode) {}
    const std::string& sceneName() const { return name_; }
    LoadSceneMode mode() const { return mode_; }
    // The loaded scene once done (0 on failure).
    SceneId scene() const { return scene_; }
    void SetScene(SceneId scene) { scene_ = scene; }

private:
    std::string name_;
    LoadSceneMode mode_;
    SceneId scene_ = 0;
};

class SceneManager {
public:
    using HookId = int;

    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once with the same steps (tools and tests); the returned
    // operation is already done.
    static std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name,
                                                         LoadSceneMode mode = LoadSceneMode::Single);
    // Asks for the first scene of the build list (or the named one) as a
    // single load, with the start-up hooks around it.
    static std::shared_ptr<SceneLoadOperation> LoadFirstScene(std::string_view name = {});

    // The active scene of the current world, its name ("" without one).
    static SceneId ActiveScene();
    static std::string ActiveSceneName();
    // Loaded scenes in load order, without the kept scene.
    static std::vector<SceneId> LoadedScenes();
    // The scene that holds the objects kept across loads.
    static SceneId KeptScene();
    // A loaded scene by name (the newest of that name), or 0.
    static SceneId FindLoadedScene(std::string_view name);
    static const SceneInfo* GetSceneInfo(SceneId id);

    static HookId AddBeforeFirstSceneHook(std::function<void()> hook);
    static HookId AddAfterFirstSceneHook(std::function<void()> hook);
    static void RemoveStartupHook(HookId id);

    // Frame step 1b: activates the loads asked for before this frame.
    static void ActivatePending();
};

}  // namespace engine
