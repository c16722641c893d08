#pragma once
// World: owns every scene object and component, the scenes, the clocks, the
// scheduler, the input state and the frame loop of one running game. One
// world is current at a time (the newest alive); the static facades
// (Time::, Input::, SceneObject::Find, Destroy, ...) use it.
//
// Scenes: the world starts with the kept scene (objects kept across loads)
// and one default scene, which is active. New roots go to the active scene.
// The scene manager creates scenes for loads and unloads every scene that
// is not the kept scene on a single load.
//
// Batches: objects and components created while a batch is open are not
// awoken until the outermost EndBatch, which walks them in hierarchy
// pre-order (tops in creation order) and runs OnCreate then OnEnabled per
// component of active objects. So every component of a scene load or a
// template copy is awoken, with its fields and references set, before any of
// them starts. Objects inactive at that point wake at first activation.
//
// Destruction: Destroy marks the object (destroyRequested) and removes it at
// frame step 8 (or, with a delay, at the step 8 of the first frame whose
// scaled time reaches the call time plus the delay). Removal of an object
// works on its whole subtree, children first: disable hooks, then destroy
// hooks, then removal; routines and delayed calls of removed components stop
// and their destroy tokens trip. DestroyNow does the same at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/sched/scheduler.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

struct SceneInfo {
    SceneId id = 0;
    std::string name;
    std::string path;     // content path, set by the scene manager
    int buildIndex = -1;  // position in the build list, or -1
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The newest live world, or null.
    static World* Current();
    // The current world; throws std::logic_error when there is none.
    static World& Get();

    // Creates an active object (parent null: a root of the active scene).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);

    // --- batches (scene loads, template copies) ---
    void BeginBatch();
    void EndBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    // --- scenes ---
    SceneId CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    const SceneInfo* GetScene(SceneId id) const;
    SceneId activeScene() const { return activeScene_; }
    void SetActiveScene(SceneId id);
    SceneId keptScene() const { return keptScene_; }
    // Scenes in creation order, the kept scene last.
    std::vector<SceneId> scenes() const;
    // Removes every object of the scene at once (hooks as in DestroyNow) and
    // forgets the scene. The kept scene cannot be unloaded. If it was the
    // active scene, the first remaining non-kept scene (if any) becomes active.
    void UnloadScene(SceneId id);
    // Root objects of a scene, in order (removed objects excluded).
    std::vector<SceneObject*> RootObjects(SceneId id) const;
    // Roots of every scene in scenes() order.
    std::vector<SceneObject*> AllRootObjects() const;
    // Moves the object's root to the kept scene (end of its roots). A child
    // object marks its root.
    void KeepAcrossLoads(SceneObject& object);

    // --- destruction ---
    void Destroy(Object& target, float delay = 0.0f);
    void DestroyNow(Object& target);

    // --- lookups ---
    // See SceneObject::Find.
    SceneObject* Find(std::string_view nameOrPath) const;
    // Live object by instance id, or null.
    Object* FindById(int instanceId) const;
    // Every live component, in creation order.
    std::vector<Component*> AllComponents() const;
    std::size_t objectCount() const { return objectCount_; }
    // Changes whenever a component is added or removed or an object changes
    // parent: lookups over the hierarchy may keep their answer while it holds.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // --- subsystems ---
    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    InputState& input() { return *input_; }
    FrameLoop& loop() { return *loop_; }

    // Runs frames headless (see FrameLoop).
    void Step(int frames = 1);

    // Ends the world: with runHooks, OnAppQuit is not sent but every object
    // is removed as by DestroyNow (disable and destroy hooks, scenes in order);
    // then every routine and task frame is dropped. The destructor does the
    // same without hooks when Shutdown was not called.
    void Shutdown(bool runHooks);

    // Marks code running inside the world's callbacks, so removed objects
    // are freed only when no callback is on the stack.
    class BusyScope {
      public:
        explicit BusyScope(World& w) : w_(w) { ++w_.hookDepth_; }
        ~BusyScope() { --w_.hookDepth_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        World& w_;
    };

    // --- used by the frame loop ---
    void RunFirstFrameHooks();  // step 2
    void RunFixedUpdates();     // step 3 (one fixed step)
    void RunUpdates();          // step 5
    void RunLateUpdates();      // step 7
    void ProcessDestroys();     // step 8: due deferred destroys
    void DeliverAppPause(bool paused);
    void DeliverAppFocus(bool focused);
    void DeliverAppQuit();
    // Frees removed objects when no hook is running.
    void CollectRemoved();

  private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct SceneEntry {
        SceneInfo info;
        std::vector<SceneObject*> roots;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
        bool immediate;  // delay 0: this frame's step 8
    };

    void Register(Object& o);
    SceneEntry* Entry(SceneId id);
    const SceneEntry* Entry(SceneId id) const;
    void AddRoot(SceneObject& o, SceneId scene, int index = -1);
    void RemoveRoot(SceneObject& o);
    void AttachComponent(SceneObject& o, std::unique_ptr<Component> c);
    // Activation.
    void RefreshActive(SceneObject& top);
    void Awaken(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ComponentEnabledChanged(Component& c);
    void QueueStart(Component& c);
    // Destruction.
    void RemoveTree(SceneObject& top);
    void RemoveComponent(Component& c);
    void FinishRemoval(Object& o);
    void CollectSubtree(SceneObject& top, std::vector<Ref<SceneObject>>& out, bool postOrder);
    bool CallHook(Component& c, const char* hook, void (Component::*fn)());
    template <class F>
    bool CallHookWith(Component& c, const char* hook, F&& f);
    void Reparent(Transform& t, Transform* newParent, bool worldPositionStays);
    bool shutDown_ = false;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<FrameLoop> loop_;

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
    std::unordered_map<int, Object*> byId_;
    std::size_t objectCount_ = 0;
    std::vector<SceneEntry> scenes_;
    SceneId keptScene_ = 0;
    SceneId activeScene_ = 0;
    SceneId nextSceneId_ = 1;

    struct ComponentSlot {
        std::uint64_t seq;
        Component* c;  // null after removal
    };
    std::vector<ComponentSlot> components_;  // creation order (seq ascending)
    std::size_t removedComponentSlots_ = 0;
    // The components whose class has its own fixed, frame or late update,
    // in creation order (see ComponentHooks); null after removal.
    std::vector<ComponentSlot> fixedUpdates_;
    std::vector<ComponentSlot> updates_;
    std::vector<ComponentSlot> lateUpdates_;
    std::uint64_t structureVersion_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;

    int batchDepth_ = 0;
    std::vector<Ref<Component>> batchComponents_;
    int hookDepth_ = 0;
    std::uint64_t nextComponentSeq_ = 1;
    World* previous_ = nullptr;
    bool shuttingDown_ = false;
};

// Facades on the current world.
void Destroy(Object* target, float delay = 0.0f);
void DestroyNow(Object* target);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0.0f) {
    Destroy(static_cast<Object*>(target.get()), delay);
}
template <class T>
void DestroyNow(const Ref<T>& target) {
    DestroyNow(static_cast<Object*>(target.get()));
}
void KeepAcrossLoads(SceneObject* object);

}  // namespace engine
