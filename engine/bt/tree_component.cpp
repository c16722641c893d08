/*
 * Runs behaviour trees from a list per world, which a frame hook walks after the updates. Run
 * builds the tree from its asset on first need, starts it and lists the component; each pass ticks
 * the listed trees, then drops those neither running nor waiting to restart. Completion comes back
 * through the tree's callback, which either marks a restart for a later pass or tells the
 * listeners.
 */
#include "engine/bt/tree_component.h"

#include <algorithm>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/live_components.h"
#include "engine/res/content_path.h"

namespace engine::bt {
namespace {

// One world's started components. Entries are tested for null before use, as a component may be
// destroyed while listed.
struct Runner {
    World* world;
    std::vector<Ref<TreeComponent>> running;  // start order
};

std::vector<Runner>& Runners() {
    static std::vector<Runner> runners;
    return runners;
}

// The result points into a vector, so it must not be kept across code that could add a world's
// entry.
Runner* RunnerOf(World* world, bool create) {
    if (world == nullptr) return nullptr;
    for (Runner& r : Runners())
        if (r.world == world) return &r;
    if (!create) return nullptr;
    Runners().push_back({world, {}});
    return &Runners().back();
}

FrameHookOnce& TickHook() {
    static FrameHookOnce hook(FrameStage::AfterUpdate, "TreeComponent.TickAll", [](World& w) { TreeComponent::TickAll(w); });
    return hook;
}

void Enlist(TreeComponent& c) {
    World* w = c.world();
    Runner* r = RunnerOf(w, true);
    if (r == nullptr) return;
    // A completed tree stays listed until the end of the pass, so one started again within that
    // pass finds its old entry; a second would tick it twice a frame.
    for (const auto& e : r->running)
        if (e.get() == &c) return;
    r->running.push_back(Ref<TreeComponent>(&c));
    TickHook().Ensure(*w);
}

// Searches the lists of every world instead of asking the component for its world, and clears dead
// entries on the way.
void Delist(TreeComponent& c) {
    for (Runner& r : Runners())
        std::erase_if(r.running, [&](const Ref<TreeComponent>& e) { return !e || e.get() == &c; });
}

}  // namespace

TreeComponent::TreeComponent() = default;
TreeComponent::~TreeComponent() { Delist(*this); }

void TreeComponent::TickAll(World& world) {
    Runner* r = RunnerOf(&world, false);
    if (r == nullptr) return;
    // Trees started during this pass are appended and tick next frame.
    std::vector<Ref<TreeComponent>> pass = r->running;
    // Walking a copy lets a tick start, stop or destroy components, which edits the live list.
    // Entries that died or stopped meanwhile are skipped by the checks below.
    for (const auto& ref : pass) {
        TreeComponent* c = ref.get();
        if (c == nullptr || !c->tree_) continue;
        if (c->restartPending_) {
            // Cleared before Start: should a looping tree complete inside Start, its callback
            // raises the flag again, and clearing it afterwards would lose that restart.
            c->restartPending_ = false;
            if (c->resetVariablesOnLoop) c->tree_->ResetVariables();
            c->tree_->Start();
        }
        if (!c->tree_->isRunning()) continue;
        c->tree_->Tick();
    }
    // Looked up again because a tick may have added another world and so moved the vector's
    // elements.
    r = RunnerOf(&world, false);
    if (r != nullptr)
        std::erase_if(r->running, [](const Ref<TreeComponent>& e) {
            // A looping tree between two passes is not running, yet must stay listed to be
            // restarted.
            return !e || !e->tree_ || (!e->tree_->isRunning() && !e->restartPending_);
        });
}

int TreeComponent::RunningCount() {
    Runner* r = RunnerOf(World::Current(), false);
    if (r == nullptr) return 0;
    return static_cast<int>(std::count_if(r->running.begin(), r->running.end(), [](const Ref<TreeComponent>& e) {
        return e && e->tree_ && (e->tree_->isRunning() || e->restartPending_);
    }));
}

SceneObject* TreeComponent::FindInScene(const std::string& path) const {
    World* w = world();
    if (w == nullptr || path.empty()) return nullptr;
    const auto slash = path.find('/');
    // "Root/Child/Leaf" splits into the root name "Root" and "Child/Leaf", searched below it.
    // Without a slash the whole path is the root name. Roots may share a name, so one lacking the
    // rest of the path is passed over.
    const std::string rootName = path.substr(0, slash);
    for (SceneObject* root : w->RootObjects(sceneObject().scene())) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1))) return &t->sceneObject();
    }
    return nullptr;
}

void TreeComponent::TakeAsset(std::shared_ptr<BehaviorTreeAsset> asset) {
    asset_ = std::move(asset);
    if (!asset_) return;
    // Settings the asset provides overwrite the component's own fields; absent ones leave them
    // alone.
    if (auto v = asset_->autoStart()) autoStart = *v;
    if (auto v = asset_->loop()) loop = *v;
}

bool TreeComponent::EnsureTree() {
    if (tree_) return true;
    // A path is tried once; a new path is tried again.
    if (!asset_ && !externalTree.empty() && externalTree.path != triedPath_) {
        // Noted before the load, so a failing path is not loaded and logged again at each call of
        // tree() or Run().
        triedPath_ = externalTree.path;
        if (ContentPath::Check(externalTree.path)) {
            TakeAsset(Resources::Load<BehaviorTreeAsset>(externalTree.path));
            if (!asset_) Log::Error("behaviour tree not found: " + externalTree.path, name());
        }
    }
    if (!asset_) return false;
    tree_ = asset_->Instantiate([this](const std::string& path) -> Ref<Object> {
        SceneObject* o = FindInScene(path);
        if (o == nullptr) Log::Error(asset_->file() + ": no scene object \"" + path + "\"", name());
        return Ref<Object>(o);
    });
    if (!tree_) return false;
    tree_->SetOwner(&sceneObject());
    tree_->onCompleted = [this](TaskStatus result) { Completed(result); };
    return true;
}

BehaviorTree* TreeComponent::tree() {
    EnsureTree();
    return tree_.get();
}

bool TreeComponent::Run() {
    if (!EnsureTree()) return false;
    if (tree_->isPaused()) {
        tree_->Pause(false);
        return true;
    }
    if (tree_->isRunning() || restartPending_) return true;
    tree_->Start();
    // If Start has already completed the tree, the next pass drops this entry, or restarts the
    // tree when it loops.
    Enlist(*this);
    return true;
}

void TreeComponent::Stop() {
    // A looping tree waiting for its next pass counts as running, so stopping it then also
    // notifies.
    const bool wasRunning = (tree_ && tree_->isRunning()) || restartPending_;
    restartPending_ = false;
    if (!wasRunning) return;
    tree_->Stop();
    // Taken off the list before the listeners run; one that calls Run again would otherwise have
    // its new start delisted.
    Delist(*this);
    NotifyEnd();
}

void TreeComponent::Pause(bool paused) {
    if (tree_) tree_->Pause(paused);
}

TaskStatus TreeComponent::status() const {
    // Hides the gap between two passes of a looping tree from callers.
    if (restartPending_) return TaskStatus::Running;
    return tree_ ? tree_->status() : TaskStatus::Inactive;
}

void TreeComponent::SetExternalTree(std::shared_ptr<BehaviorTreeAsset> asset) {
    Stop();
    TakeAsset(std::move(asset));
    externalTree.path = asset_ ? asset_->path() : std::string();
    triedPath_ = externalTree.path;
    // EnsureTree returns an existing tree as it is, so the one built from the former asset must go
    // for the new asset to take effect.
    tree_.reset();
}

void TreeComponent::Completed(TaskStatus) {
    if (loop) {
        // The next pass begins at the next tick.
        restartPending_ = true;
        return;
    }
    NotifyEnd();
}

void TreeComponent::NotifyEnd() {
    auto list = onTreeEnd.Get();
    if (!list) return;
    for (const auto& d : *list) RunGuarded("TreeComponent.onTreeEnd", [&] { d(this); });
}

void TreeComponent::OnEnabled() {
    // A paused tree resumes where it was, whatever paused it, and autoStart is not consulted.
    if (tree_ && tree_->isPaused()) {
        tree_->Pause(false);
        return;
    }
    // The asset may set autoStart, so it is read first.
    EnsureTree();
    if (autoStart) Run();
}

void TreeComponent::OnDisabled() {
    if (pauseWhenDisabled && tree_ && tree_->isRunning())
        tree_->Pause(true);
    else
        Stop();
}

void TreeComponent::OnDestroyed() {
    Stop();
    // Stop returns early for a tree that has already completed, which may still be listed.
    Delist(*this);
}

}  // namespace engine::bt

ENGINE_REFLECT(engine::bt::TreeComponent, "engine.bt.TreeComponent") {
    t.Field("externalTree", &engine::bt::TreeComponent::externalTree);
    t.Field("autoStart", &engine::bt::TreeComponent::autoStart);
    t.Field("pauseWhenDisabled", &engine::bt::TreeComponent::pauseWhenDisabled);
    t.Field("loop", &engine::bt::TreeComponent::loop);
    t.Field("resetVariablesOnLoop", &engine::bt::TreeComponent::resetVariablesOnLoop);
}
