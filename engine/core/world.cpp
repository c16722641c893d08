/*
 * Holds the objects, components and scenes of a running engine and drives their life cycle. An
 * attached component is awoken, enabled and queued for its first frame, and from then on the
 * update passes visit it in creation order. Removal runs the disable and destroy hooks, blanks the
 * component's list slots and parks the memory in graveyard_, which CollectRemoved empties only
 * when no hook is running. Hooks may create, move or destroy anything, so the code walks over
 * snapshots of Ref handles and checks state again after each hook. Creation numbers keep the
 * component lists sorted, which removal relies on for its searches.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/guarded.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/sched/scheduler.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace detail {
void LinkCoreTypes();
}

namespace {
// The world made last. Each constructor saves the former value in previous_ and the destructor
// puts it back, so worlds can nest.
World* g_current = nullptr;

// Compares with a small slack, so rounding in summed frame times does not push an event one frame
// later. The slack is 1e-9 of the due time but at least 1e-9: for a due time of 2000 it is 2e-6,
// for 0.5 it is 1e-9.
bool DueNow(double now, double due) {
    return now + 1e-9 * std::max(1.0, std::abs(due)) >= due;
}
}  // namespace

World::World()
    : clock_(std::make_unique<Clock>()),
      scheduler_(std::make_unique<Scheduler>(*clock_)),
      input_(std::make_unique<InputState>()),
      loop_(std::make_unique<FrameLoop>(*this)) {
    detail::LinkCoreTypes();
    previous_ = g_current;
    g_current = this;
    // Made before the first ordinary scene, so it stands first in scenes_; scenes() moves it to
    // the end of its answer.
    keptScene_ = CreateScene("KeptAcrossLoads");
    activeScene_ = CreateScene("");
}

World::~World() {
    // A world that was not shut down explicitly goes without running removal hooks.
    if (!shutDown_) Shutdown(false);
    if (g_current == this) g_current = previous_;
}

World* World::Current() {
    return g_current;
}

// Throws when there is no world, while Current() answers null and leaves the check to the caller.
World& World::Get() {
    if (g_current == nullptr) throw std::logic_error("no engine world exists");
    return *g_current;
}

// Works once; later calls return at the first line. With runHooks the trees are removed scene by
// scene while the scheduler still works, so their hooks can use it. What is left after that, or
// everything without runHooks, is dropped silently.
void World::Shutdown(bool runHooks) {
    if (shutDown_) return;
    shuttingDown_ = true;
    if (runHooks) {
        for (SceneId id : scenes()) {
            for (SceneObject* root : RootObjects(id)) RemoveTree(*root);
        }
    }
    scheduler_->Shutdown();
    // Everything left goes without hooks.
    for (auto& [ptr, obj] : objects_) {
        for (auto& c : obj->components_) c->ReleaseSlot();
        obj->ReleaseSlot();
    }
    // The queues, component lists and root lists are emptied before objects_ frees what they refer
    // to.
    startQueue_.clear();
    destroyQueue_.clear();
    batchComponents_.clear();
    components_.clear();
    fixedUpdates_.clear();
    updates_.clear();
    lateUpdates_.clear();
    for (auto& s : scenes_) s.roots.clear();
    objects_.clear();
    graveyard_.clear();
    byId_.clear();
    objectCount_ = 0;
    shutDown_ = true;
}

// Ties the object to this world and makes it findable by id until FinishRemoval erases the entry.
void World::Register(Object& o) {
    o.world_ = this;
    byId_[o.instanceId()] = &o;
}

// Makes the object together with its Transform, which the object owns as its first component. The
// Transform takes a creation number but does not enter components_, so AllComponents and the
// application hooks pass it by. No hook runs here, as there is no other component yet.
SceneObject* World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject& o = *owned;
    Register(o);
    auto t = std::make_unique<Transform>();
    t->object_ = &o;
    t->awoken_ = true;  // transforms have no life-cycle hooks
    t->seq_ = nextComponentSeq_++;
    Register(*t);
    o.transform_ = t.get();
    o.components_.push_back(std::move(t));
    objects_.emplace(&o, std::move(owned));
    ++objectCount_;
    if (parent != nullptr) {
        // Only roots are entered in a scene's list; a child is reached through its parent and
        // starts inactive if the parent is inactive in the hierarchy.
        parent->children_.push_back(o.transform_);
        o.transform_->parent_ = parent;
        o.activeInHierarchy_ = o.activeSelf_ && parent->sceneObject().activeInHierarchy_;
    } else {
        AddRoot(o, activeScene_);
        o.activeInHierarchy_ = o.activeSelf_;
    }
    return &o;
}

// --- scenes ---

World::SceneEntry* World::Entry(SceneId id) {
    for (auto& s : scenes_)
        if (s.info.id == id) return &s;
    return nullptr;
}
const World::SceneEntry* World::Entry(SceneId id) const {
    for (const auto& s : scenes_)
        if (s.info.id == id) return &s;
    return nullptr;
}

SceneId World::CreateScene(std::string name, std::string path, int buildIndex) {
    SceneEntry e;
    e.info.id = nextSceneId_++;
    e.info.name = std::move(name);
    e.info.path = std::move(path);
    e.info.buildIndex = buildIndex;
    scenes_.push_back(std::move(e));
    return scenes_.back().info.id;
}

const SceneInfo* World::GetScene(SceneId id) const {
    const SceneEntry* e = Entry(id);
    return e ? &e->info : nullptr;
}

void World::SetActiveScene(SceneId id) {
    // An unknown id leaves the active scene as it was.
    if (Entry(id) == nullptr) {
        Log::Error("SetActiveScene: unknown scene " + std::to_string(id));
        return;
    }
    activeScene_ = id;
}

// The kept scene comes last, so a shutdown with hooks removes its objects after those of the other
// scenes.
std::vector<SceneId> World::scenes() const {
    std::vector<SceneId> out;
    for (const auto& s : scenes_)
        if (s.info.id != keptScene_) out.push_back(s.info.id);
    out.push_back(keptScene_);
    return out;
}

// Removes the scene's trees with their hooks, then the entry itself. An unknown id is ignored, and
// the kept scene is refused because objects moved there must outlive any unload.
void World::UnloadScene(SceneId id) {
    if (id == keptScene_) {
        Log::Error("UnloadScene: the kept scene cannot be unloaded");
        return;
    }
    if (Entry(id) == nullptr) return;
    // Walks a copy, since RemoveTree takes each root out of the real list. A root destroyed
    // meanwhile by a hook is still parked in graveyard_, so its pointer holds and RemoveTree
    // returns at once.
    for (SceneObject* root : RootObjects(id)) RemoveTree(*root);
    CollectRemoved();
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [id](const SceneEntry& s) { return s.info.id == id; }),
        scenes_.end());
    if (activeScene_ == id) {
        // The first ordinary scene left takes over. If there is none, 0 remains and AddRoot makes
        // a fresh scene when the next root arrives.
        activeScene_ = 0;
        for (const auto& s : scenes_)
            if (s.info.id != keptScene_) {
                activeScene_ = s.info.id;
                break;
            }
    }
}

// Returns a copy without removed objects, so callers may add or remove roots while walking it. An
// unknown scene gives an empty list.
std::vector<SceneObject*> World::RootObjects(SceneId id) const {
    const SceneEntry* e = Entry(id);
    if (e == nullptr) return {};
    std::vector<SceneObject*> out;
    out.reserve(e->roots.size());
    for (SceneObject* r : e->roots)
        if (!r->removed()) out.push_back(r);
    return out;
}

std::vector<SceneObject*> World::AllRootObjects() const {
    std::vector<SceneObject*> out;
    for (SceneId id : scenes()) {
        auto r = RootObjects(id);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// Puts the object at index, or last when the index is negative or past the end: with three roots,
// 1 inserts before the second, while -1 and 3 both append.
void World::AddRoot(SceneObject& o, SceneId scene, int index) {
    SceneEntry* e = Entry(scene);
    if (e == nullptr) {
        // No scene to hold it (all unloaded): a fresh one.
        activeScene_ = CreateScene("");
        scene = activeScene_;
        e = Entry(scene);
    }
    o.scene_ = scene;
    if (index < 0 || index >= static_cast<int>(e->roots.size())) {
        e->roots.push_back(&o);
    } else {
        e->roots.insert(e->roots.begin() + index, &o);
    }
}

void World::RemoveRoot(SceneObject& o) {
    SceneEntry* e = Entry(o.scene_);
    if (e == nullptr) return;
    auto it = std::find(e->roots.begin(), e->roots.end(), &o);
    if (it != e->roots.end()) e->roots.erase(it);
}

// Moves the whole tree that holds the object, because a scene lists only roots. An object deep in
// a tree therefore takes its topmost ancestor and all of its siblings along.
void World::KeepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.transform().root().sceneObject();
    if (root.scene_ == keptScene_) return;
    RemoveRoot(root);
    AddRoot(root, keptScene_);
}

// --- components and life cycle ---

template <class F>
bool World::CallHookWith(Component& c, const char* hook, F&& f) {
    // Lives until both return paths are done, so the world counts as busy for the whole hook, even
    // one that throws.
    BusyScope busy(*this);
    try {
        f();
        return true;
    } catch (...) {
        // An exception ends here as a log entry. The callers in the life cycle ignore the false
        // result, so a component whose OnCreate threw is still enabled and updated afterwards.
        LogException(c.typeName() + "." + hook, std::current_exception());
        return false;
    }
}

bool World::CallHook(Component& c, const char* hook, void (Component::*fn)()) {
    return CallHookWith(c, hook, [&] { (c.*fn)(); });
}

// Registers the component, enters it in the lists it needs and wakes it if its object is active.
// On an inactive object nothing runs yet; RefreshActive wakes it at the first activation.
void World::AttachComponent(SceneObject& o, std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.object_ = &o;
    Register(c);
    // Numbers only grow and each is appended at once, so every list stays sorted by seq without
    // sorting, as the binary searches in FinishRemoval require.
    c.seq_ = nextComponentSeq_++;
    components_.push_back({c.seq_, &c});
    // Only components whose hooks_ has the bit enter the list, so an update pass does not visit
    // the others at all.
    if (c.hooks_ & ComponentHooks::kFixedUpdate) fixedUpdates_.push_back({c.seq_, &c});
    if (c.hooks_ & ComponentHooks::kUpdate) updates_.push_back({c.seq_, &c});
    if (c.hooks_ & ComponentHooks::kLateUpdate) lateUpdates_.push_back({c.seq_, &c});
    ++structureVersion_;
    o.components_.push_back(std::move(owned));
    // Inside a batch no hook runs; EndBatch wakes the component when the whole group is in place.
    if (batchDepth_ > 0) {
        c.batchPending_ = true;
        batchComponents_.push_back(Ref<Component>(&c));
        return;
    }
    if (o.activeInHierarchy_) {
        Ref<Component> keep(&c);
        Awaken(c);
        // OnCreate may have removed the component, so keep is tested before c is read. It may also
        // have disabled it or deactivated the object, and then OnEnabled must not follow.
        if (keep && c.enabled_ && o.activeInHierarchy_) EnableComponent(c);
    }
}

void World::Awaken(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so a hook that switches its own object off and on cannot run OnCreate
    // twice.
    c.awoken_ = true;
    CallHook(c, "OnCreate", &Component::OnCreate);
}

// Queues a component at most once at a time, however often it is disabled and enabled before its
// first frame, and not at all once it has started.
void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(Ref<Component>(&c));
}

// The flag enabledHookOn_ records that OnEnabled has run without a matching OnDisabled, which
// keeps the two in strict alternation.
void World::EnableComponent(Component& c) {
    if (c.enabledHookOn_ || c.removed()) return;
    c.enabledHookOn_ = true;
    Ref<Component> keep(&c);
    CallHook(c, "OnEnabled", &Component::OnEnabled);
    // OnEnabled may disable or remove its own component, which then must not be queued.
    if (keep && c.enabledHookOn_) QueueStart(c);
}

void World::DisableComponent(Component& c) {
    if (!c.enabledHookOn_) return;
    c.enabledHookOn_ = false;
    CallHook(c, "OnDisabled", &Component::OnDisabled);
}

// Reacts to a change of enabled_ only when the component is awake in an active object. Otherwise
// the flag simply stays, and EndBatch or RefreshActive reads it when the component wakes.
void World::ComponentEnabledChanged(Component& c) {
    if (c.batchPending_ || !c.awoken_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

// Lists top and everything below it. For P with children A and B, and C under A, the plain order
// is P, A, C, B and the post order is C, A, B, P. Activation needs parents first, removal needs
// children first.
void World::CollectSubtree(SceneObject& top, std::vector<Ref<SceneObject>>& out, bool postOrder) {
    if (!postOrder) out.emplace_back(&top);
    for (Transform* child : top.transform().children_) CollectSubtree(child->sceneObject(), out, postOrder);
    if (postOrder) out.emplace_back(&top);
}

// Works out the active state again for top and everything below it, running enable or disable
// hooks where it changed. Parents come first, so each object can rely on its parent's flag being
// up to date.
void World::RefreshActive(SceneObject& top) {
    std::vector<Ref<SceneObject>> order;
    CollectSubtree(top, order, false);
    for (const Ref<SceneObject>& ref : order) {
        SceneObject* o = ref.get();
        if (o == nullptr) continue;
        // Read at the visit and not when the list was made, because an earlier hook may have moved
        // the object.
        Transform* parent = o->transform_->parent_;
        bool now = o->activeSelf_ && (parent == nullptr || parent->sceneObject().activeInHierarchy_);
        if (now == o->activeInHierarchy_) continue;
        // Set before the hooks run, so they see the new state and a nested call does not repeat
        // the work.
        o->activeInHierarchy_ = now;
        std::vector<Ref<Component>> comps;
        comps.reserve(o->components_.size());
        for (auto& c : o->components_) comps.emplace_back(c.get());
        if (now) {
            for (const Ref<Component>& cr : comps) {
                Component* c = cr.get();
                // Components of an open batch are left for EndBatch, which would otherwise find
                // them already awake.
                if (c == nullptr || c == o->transform_ || c->batchPending_) continue;
                // A hook switched the object off again; the nested call has done the disabling, so
                // the rest must not be enabled.
                if (!o->activeInHierarchy_) break;
                Awaken(*c);
                if (cr && c->enabled_ && o->activeInHierarchy_) EnableComponent(*c);
            }
        } else {
            for (const Ref<Component>& cr : comps) {
                Component* c = cr.get();
                if (c == nullptr || c == o->transform_) continue;
                DisableComponent(*c);
            }
            // A second pass after all disable hooks, so routines that one of those hooks started
            // are stopped as well.
            for (const Ref<Component>& cr : comps)
                if (Component* c = cr.get()) scheduler_->StopRoutinesOf(*c);
        }
    }
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    if (batchDepth_ == 0) {
        Log::Error("EndBatch without BeginBatch");
        return;
    }
    // Batches nest, and only the outermost end wakes the components.
    if (--batchDepth_ > 0) return;
    // Moved out, so a batch that a hook opens from here on fills a list of its own.
    std::vector<Ref<Component>> pending = std::move(batchComponents_);
    batchComponents_.clear();
    // Objects owning batch components; tops are those with no such ancestor.
    std::unordered_set<const SceneObject*> owners;
    std::vector<SceneObject*> ownerOrder;
    // Components removed during the batch read as null and drop out; insert() lets each owner in
    // once.
    for (const Ref<Component>& cr : pending)
        if (Component* c = cr.get())
            if (owners.insert(c->object_).second) ownerOrder.push_back(c->object_);
    std::vector<SceneObject*> tops;
    for (SceneObject* o : ownerOrder) {
        bool nested = false;
        // If P and an object below it both own batch components, only P becomes a top. Walking
        // from both would list the lower object twice, and perhaps before its parent.
        for (Transform* p = o->transform_->parent_; p != nullptr; p = p->parent_)
            if (owners.count(&p->sceneObject()) != 0) {
                nested = true;
                break;
            }
        if (!nested) tops.push_back(o);
    }
    std::vector<Ref<SceneObject>> walk;
    for (SceneObject* top : tops) CollectSubtree(*top, walk, false);
    for (const Ref<SceneObject>& ref : walk) {
        SceneObject* o = ref.get();
        // The walk also meets objects without batch components, which it passes over.
        if (o == nullptr || owners.count(o) == 0) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_)
            if (c->batchPending_) comps.emplace_back(c.get());
        for (const Ref<Component>& cr : comps) {
            Component* c = cr.get();
            if (c == nullptr || !c->batchPending_) continue;
            if (!o->activeInHierarchy_) break;  // wakes at first activation
            // Cleared before the hooks, so a change of enabled_ made inside OnCreate is no longer
            // held back by ComponentEnabledChanged.
            c->batchPending_ = false;
            Awaken(*c);
            if (cr && c->enabled_ && o->activeInHierarchy_) EnableComponent(*c);
        }
    }
    // Components on inactive objects still carry the mark. RefreshActive skips marked ones, so
    // without this pass they would not wake at a later activation.
    for (const Ref<Component>& cr : pending)
        if (Component* c = cr.get()) c->batchPending_ = false;
}

// --- frame steps ---

void World::RunFirstFrameHooks() {
    // Taken out whole, so a component that one of these hooks enables waits for the next call.
    std::vector<Ref<Component>> queue = std::move(startQueue_);
    startQueue_.clear();
    // Runs in creation order and not in the order of enabling: if 7 was enabled before 3, then 3
    // still goes first. Removed entries count as 0, sort to the front and are skipped below.
    std::sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        auto sa = a.get() ? a->creationSeq() : 0;
        auto sb = b.get() ? b->creationSeq() : 0;
        return sa < sb;
    });
    for (const Ref<Component>& cr : queue) {
        Component* c = cr.get();
        if (c == nullptr) continue;
        // Cleared even if the component is skipped, or QueueStart would refuse it at its next
        // enable.
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->enabledHookOn_) continue;  // queued again at its next enable
        // Set before the hook and kept if it throws, so OnFirstFrame runs at most once.
        c->started_ = true;
        CallHook(*c, "OnFirstFrame", &Component::OnFirstFrame);
    }
}

namespace {
// Runs one update hook over a list in order. Components added meanwhile are
// appended and not started, so they wait for the next frame. Components
// further on are fetched ahead, both cache lines a small component spans
// (its flags and its own first fields): components of one class made in a
// row lie side by side (block_memory.h), but a list mixes classes and
// reused places, and one visit is far shorter than a trip to memory.
template <class List, class Call>
void RunUpdateList(const List& list, Call&& call) {
    constexpr std::size_t kAhead = 16;
    // Uses an index and reads the size each time, because a hook may append to the list and move
    // its storage.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i + kAhead < list.size()) {
            const char* ahead = reinterpret_cast<const char*>(list[i + kAhead].c);
            // Only the address is used here. A prefetch is a hint and does not fault, so an empty
            // slot needs no check.
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        Component* c = list[i].c;
        // A removed component leaves an empty slot until CollectRemoved, so the indexes do not
        // shift during the pass.
        if (c == nullptr) continue;
        call(*c);
    }
}
}  // namespace

// Skips components that are disabled or have not reached their first frame. Both flags are read at
// the visit, so one disabled by an earlier hook of this pass is left out.
void World::RunFixedUpdates() {
    RunUpdateList(fixedUpdates_, [this](Component& c) {
        if (!c.started_ || !c.enabledHookOn_) return;
        CallHook(c, "OnFixedUpdate", &Component::OnFixedUpdate);
    });
}

void World::RunUpdates() {
    RunUpdateList(updates_, [this](Component& c) {
        if (!c.started_ || !c.enabledHookOn_) return;
        CallHook(c, "OnUpdate", &Component::OnUpdate);
    });
}

void World::RunLateUpdates() {
    RunUpdateList(lateUpdates_, [this](Component& c) {
        if (!c.started_ || !c.enabledHookOn_) return;
        CallHook(c, "OnLateUpdate", &Component::OnLateUpdate);
    });
}

// Reaches every awake component in an active object, whether it is enabled or not, unlike the
// update passes. Components that a hook adds during the walk are visited too, as the size is read
// each time.
void World::DeliverAppPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].c;
        if (c == nullptr || !c->awoken_ || !c->object_->activeInHierarchy_) continue;
        CallHookWith(*c, "OnAppPause", [&] { c->OnAppPause(paused); });
    }
}

void World::DeliverAppFocus(bool focused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].c;
        if (c == nullptr || !c->awoken_ || !c->object_->activeInHierarchy_) continue;
        CallHookWith(*c, "OnAppFocus", [&] { c->OnAppFocus(focused); });
    }
}

void World::DeliverAppQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].c;
        if (c == nullptr || !c->awoken_ || !c->object_->activeInHierarchy_) continue;
        CallHook(*c, "OnAppQuit", &Component::OnAppQuit);
    }
}

// --- destruction ---

void World::Destroy(Object& target, float delay) {
    if (target.removed()) return;
    if (dynamic_cast<Transform*>(&target) != nullptr) {
        Log::Error("Destroy: the Transform of " + target.name() +
                   " cannot be destroyed; destroy its object instead");
        return;
    }
    // Only marks and queues the target; the removal and its hooks come with ProcessDestroys.
    target.destroyRequested_ = true;
    double d = delay > 0.0f ? Clock::FromFloat(delay) : 0.0;
    // With a delay of 1.5 at frame time 4 the entry falls due at 5.5. A delay of zero or less is
    // marked immediate and goes at the next pass without looking at the time.
    destroyQueue_.push_back({Ref<Object>(&target), clock_->frameTime() + d, d <= 0.0});
}

// Runs the hooks and removes the target before returning, where Destroy waits for ProcessDestroys.
void World::DestroyNow(Object& target) {
    if (target.removed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        RemoveTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c == c->object_->transform_) {
            Log::Error("Destroy: the Transform of " + target.name() +
                       " cannot be destroyed; destroy its object instead");
            return;
        }
        RemoveComponent(*c);
    }
    // Inside a hook or a frame, callers further up may still hold pointers to the removed object,
    // so its memory stays parked until a later collection.
    if (hookDepth_ == 0 && !loop_->inFrame()) CollectRemoved();
}

void World::ProcessDestroys() {
    double now = clock_->frameTime();
    std::vector<PendingDestroy> keep;
    // Hooks may call Destroy and append to the queue, so the size is read each time; immediate
    // requests made that way are carried out in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A copy, since an append during the removal may move the queue's storage.
        PendingDestroy p = destroyQueue_[i];
        Object* o = p.target.get();
        // Already gone, through a second request for the same target or the removal of its owner.
        if (o == nullptr) continue;
        if (!p.immediate && !DueNow(now, p.dueTime)) {
            keep.push_back(p);
            continue;
        }
        if (auto* so = dynamic_cast<SceneObject*>(o)) {
            RemoveTree(*so);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            RemoveComponent(*c);
        }
    }
    // Drops what was handled and keeps the entries not yet due, including those that hooks added
    // during the loop.
    destroyQueue_ = std::move(keep);
}

void World::RemoveTree(SceneObject& top) {
    if (top.removed()) return;
    std::vector<Ref<SceneObject>> order;
    CollectSubtree(top, order, true);
    // Collects the components anew on each pass, so the destroy pass also covers those that a
    // disable hook added.
    auto eachComponent = [&](auto&& fn) {
        for (const Ref<SceneObject>& ref : order) {
            SceneObject* o = ref.get();
            if (o == nullptr) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : o->components_)
                if (c.get() != o->transform_) comps.emplace_back(c.get());
            for (const Ref<Component>& cr : comps)
                if (Component* c = cr.get()) fn(*c);
        }
    };
    // Children first: disable hooks, then destroy hooks, then removal.
    eachComponent([&](Component& c) {
        DisableComponent(c);
        scheduler_->StopRoutinesOf(c);
    });
    eachComponent([&](Component& c) {
        // OnDestroyed goes only to components that had OnCreate, and once at most, even if a hook
        // destroys the same tree again.
        if (c.awoken_ && !c.destroyedHookRan_) {
            c.destroyedHookRan_ = true;
            CallHook(c, "OnDestroyed", &Component::OnDestroyed);
        }
        scheduler_->CancelCalls(c);
        c.destroySource_.Cancel();
    });
    // One of the hooks may have destroyed this tree itself, and then nothing is left to detach.
    if (top.removed()) return;
    Transform* parent = top.transform_->parent_;
    if (parent != nullptr) {
        auto& sib = parent->children_;
        auto it = std::find(sib.begin(), sib.end(), top.transform_);
        if (it != sib.end()) sib.erase(it);
        top.transform_->parent_ = nullptr;
        top.transform_->Touch();
    } else {
        RemoveRoot(top);
    }
    // The subtree as it is now: hooks may have added or moved children.
    std::vector<Ref<SceneObject>> current;
    CollectSubtree(top, current, true);
    // Plain pointers are enough from here on, as removed objects move to graveyard_ and are not
    // freed in this loop.
    std::vector<SceneObject*> doomed;
    for (const Ref<SceneObject>& ref : current)
        if (SceneObject* o = ref.get()) doomed.push_back(o);
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            // Stopped a second time, for routines and calls that the destroy hooks started.
            scheduler_->StopRoutinesOf(*c);
            scheduler_->CancelCalls(*c);
            FinishRemoval(*c);
        }
        FinishRemoval(*o);
        auto it = objects_.find(o);
        if (it != objects_.end()) {
            // Ownership moves before the map entry is erased, so the object outlives this call
            // until CollectRemoved frees it.
            graveyard_.push_back(std::move(it->second));
            objects_.erase(it);
            --objectCount_;
        }
    }
}

// Takes one component off its object: the disable hook first, then the destroy hook, then the
// cleanup. Either hook may remove the component itself, so removed() is checked again before the
// cleanup.
void World::RemoveComponent(Component& c) {
    if (c.removed()) return;
    Ref<Component> keep(&c);
    DisableComponent(c);
    scheduler_->StopRoutinesOf(c);
    if (keep && c.awoken_ && !c.destroyedHookRan_) {
        c.destroyedHookRan_ = true;
        CallHook(c, "OnDestroyed", &Component::OnDestroyed);
    }
    if (c.removed()) return;
    scheduler_->CancelCalls(c);
    c.destroySource_.Cancel();
    // OnDestroyed may have started new routines since the first stop.
    scheduler_->StopRoutinesOf(c);
    FinishRemoval(c);
    SceneObject& o = *c.object_;
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        graveyard_.push_back(std::move(*it));
        o.components_.erase(it);
    }
}

// Takes the object out of the id table and the component lists without freeing it. Calling it
// again for the same object does nothing.
void World::FinishRemoval(Object& o) {
    if (o.removed()) return;
    byId_.erase(o.instanceId());
    if (auto* c = dynamic_cast<Component*>(&o)) {
        // Finds the slot by creation number. Emptied slots keep their seq, so the search still
        // works: removing 5 from 3, 5, 9 leaves 5 with a null pointer. A Transform has no slot,
        // and the checks after the search leave its neighbours alone.
        auto it = std::lower_bound(components_.begin(), components_.end(), c->seq_,
                                   [](const ComponentSlot& s, std::uint64_t seq) { return s.seq < seq; });
        if (it != components_.end() && it->seq == c->seq_ && it->c == c) {
            it->c = nullptr;
            ++removedComponentSlots_;
        }
        // Slots are emptied and not erased, because one of these lists may be in the middle of an
        // update pass.
        for (std::vector<ComponentSlot>* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
            auto at = std::lower_bound(list->begin(), list->end(), c->seq_,
                                       [](const ComponentSlot& s, std::uint64_t seq) { return s.seq < seq; });
            if (at != list->end() && at->seq == c->seq_ && at->c == c) at->c = nullptr;
        }
        ++structureVersion_;
    }
    o.ReleaseSlot();
}

// Frees the parked objects and closes the gaps in the lists. It does nothing while a hook runs,
// since that hook may belong to a parked object or sit inside a pass over one of the lists.
void World::CollectRemoved() {
    if (hookDepth_ > 0) return;
    graveyard_.clear();
    if (removedComponentSlots_ > 0) {
        for (std::vector<ComponentSlot>* list : {&components_, &fixedUpdates_, &updates_, &lateUpdates_}) {
            // remove_if keeps the remaining slots in order, so the lists stay sorted by seq.
            list->erase(std::remove_if(list->begin(), list->end(), [](const ComponentSlot& s) { return s.c == nullptr; }),
                        list->end());
        }
        removedComponentSlots_ = 0;
    }
}

// --- lookups ---

Object* World::FindById(int instanceId) const {
    auto it = byId_.find(instanceId);
    return it == byId_.end() ? nullptr : it->second;
}

// A snapshot in creation order, without Transforms and emptied slots.
std::vector<Component*> World::AllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& s : components_)
        if (s.c != nullptr) out.push_back(s.c);
    return out;
}

void World::Step(int frames) {
    loop_->Step(frames);
}

// --- facades ---

void Destroy(Object* target, float delay) {
    // Null and objects that belong to no world are ignored, so callers need not check first.
    if (target == nullptr || target->world() == nullptr) return;
    target->world()->Destroy(*target, delay);
}

void DestroyNow(Object* target) {
    if (target == nullptr || target->world() == nullptr) return;
    target->world()->DestroyNow(*target);
}

void KeepAcrossLoads(SceneObject* object) {
    if (object == nullptr || object->world() == nullptr) return;
    object->world()->KeepAcrossLoads(*object);
}

}  // namespace engine
