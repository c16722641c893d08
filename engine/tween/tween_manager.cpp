/*
 * Keeps one list of running tweens per world and steps it from a hook in that world's frame loop.
 * Current finds or makes the manager; Start passes a new tween to Add, which reads its start value
 * and appends it; Advance steps the list by index and erases ended tweens only after the pass. The
 * kill and query methods walk the same list, passing over ended tweens and those that belong to a
 * sequence.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/guarded.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// The manager of each live world. The frame loop's hook owns the manager,
// so it goes away with the world's loop and its entry here expires.
struct Installed {
    World* world;
    std::weak_ptr<TweenManager> manager;
};

std::vector<Installed>& Registry() {
    static std::vector<Installed> installed;
    return installed;
}

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() {
    // The world is ending: no callbacks, no setters (their objects are gone).
    for (auto& t : tweens_) t->Abandon();
}

TweenManager* TweenManager::Current() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    auto& registry = Registry();
    // Expired entries go before addresses are compared: a new World may sit at the address of an
    // ended one and would match its stale entry, giving null.
    std::erase_if(registry, [](const Installed& e) { return e.manager.expired(); });
    for (const Installed& e : registry)
        if (e.world == world) return e.manager.lock().get();
    auto manager = std::make_shared<TweenManager>(*world);
    // The hook's copy is the owning one that lasts; the registry entry is weak, so the raw pointer
    // returned below is good as long as the hook.
    world->loop().AddHook(FrameStage::Tween, "TweenManager.Advance", [manager] { manager->Advance(); });
    registry.push_back({world, manager});
    return manager.get();
}

void TweenManager::Start(const std::shared_ptr<Tween>& tween) {
    TweenManager* manager = Current();
    if (manager == nullptr) {
        Log::Error("Tween made without a running world");
        tween->Abandon();
        return;
    }
    manager->Add(tween);
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    tween->createdFrame_ = world_.clock().frameCount();
    // The start value is read before listing, so a tween whose read fails is killed here and never
    // stepped.
    const bool ok = RunGuarded("Tween.Update", [&] {
        tween->CaptureStart();
        tween->captured_ = true;
    });
    if (!ok) {
        tween->Finish(TweenState::Killed);
        return;
    }
    tweens_.push_back(std::move(tween));
}

void TweenManager::Advance() {
    // A nested call would erase entries while the outer loop still counts on their indexes.
    if (advancing_) return;
    advancing_ = true;
    const Clock& clock = world_.clock();
    const std::int64_t frame = clock.frameCount();
    const double scaled = clock.deltaTime();
    const double unscaled = clock.unscaledDeltaTime();
    // Tweens made meanwhile are appended and skipped (made this frame).
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the tween alive and reachable when a callback appends to the vector and
        // makes it reallocate.
        std::shared_ptr<Tween> t = tweens_[i];
        // A tween made in frame 5 gets its first step in frame 6.
        if (!t->IsActive() || t->inSequence_ || t->createdFrame_ >= frame) continue;
        if (t->target_.gone()) {
            t->Finish(TweenState::Killed);
            continue;
        }
        t->Step(t->unscaled_ ? unscaled : scaled);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->inSequence_; });
    advancing_ = false;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    if (target.empty()) return 0;
    int n = 0;
    // Nothing is erased here, since a callback inside Advance may be the caller; ended entries
    // stay until Advance clears them.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (!t->IsActive() || t->inSequence_ || !t->Holds(target)) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (!t->IsActive() || t->inSequence_) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (target.empty()) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        return t->IsActive() && !t->inSequence_ && t->Holds(target);
    });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<Tween>& t) { return t->IsActive() && !t->inSequence_; }));
}

int KillTweens(const TweenTarget& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m == nullptr ? 0 : m->Kill(target, complete);
}

bool IsTweening(const TweenTarget& target) {
    TweenManager* m = TweenManager::Current();
    return m != nullptr && m->IsTweening(target);
}

}  // namespace engine
