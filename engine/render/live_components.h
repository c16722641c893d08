#pragma once
// LiveComponents<T>: a registry of the components of one kind (cameras,
// colliders, renderers, event systems) so that queries need not walk the
// whole world. Components add themselves once they wake; entries whose
// component is gone are dropped as the list is read. Reads return the
// components of one world in creation order.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/time/frame_loop.h"

namespace engine {

class World;

template <class T>
class LiveComponents {
  public:
    void Add(T& component) { items_.push_back(Ref<T>(&component)); }

    // Components of `world` that are enabled on active objects (or every
    // live one with activeOnly false), in creation order.
    std::vector<T*> Collect(const World* world, bool activeOnly = true) {
        std::vector<T*> out;
        std::size_t keep = 0;
        out.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // The components lie scattered: fetch those a few places ahead.
            if (i + 8 < items_.size()) {
                if (const T* ahead = items_[i + 8].get()) __builtin_prefetch(ahead);
            }
            T* c = items_[i].get();
            if (c == nullptr) continue;
            items_[keep++] = items_[i];
            if (c->world() != world) continue;
            if (activeOnly && !c->isActiveAndEnabled()) continue;
            out.push_back(c);
        }
        items_.resize(keep);
        const auto byCreation = [](const T* a, const T* b) { return a->creationSeq() < b->creationSeq(); };
        if (!std::is_sorted(out.begin(), out.end(), byCreation)) std::sort(out.begin(), out.end(), byCreation);
        return out;
    }

  private:
    std::vector<Ref<T>> items_;
};

// A frame-loop hook that a module adds to a world once, on first need (when
// the first component of its kind wakes). The hook holds a token, so a new
// world, whose loop has no such hook yet, gets its own.
class FrameHookOnce {
  public:
    FrameHookOnce(FrameStage stage, std::string where, std::function<void(World&)> fn)
        : stage_(stage), where_(std::move(where)), fn_(std::move(fn)) {}

    void Ensure(World& world) {
        installed_.erase(std::remove_if(installed_.begin(), installed_.end(),
                                        [](const Entry& e) { return e.token.expired(); }),
                         installed_.end());
        for (const Entry& e : installed_)
            if (e.world == &world) return;
        auto token = std::make_shared<int>(0);
        installed_.push_back({&world, token});
        World* w = &world;
        auto fn = fn_;
        world.loop().AddHook(stage_, where_, [token, w, fn] { fn(*w); });
    }

  private:
    FrameStage stage_;
    std::string where_;
    std::function<void(World&)> fn_;
    struct Entry {
        World* world;
        std::weak_ptr<void> token;
    };
    std::vector<Entry> installed_;
};

}  // namespace engine
