/*
 * Answers what the canvas groups above an object add up to: the product of their alphas, and
 * whether all of them allow interaction and raycasts. The static functions walk the ancestors anew
 * on each call. CanvasGroupChain gives the same answers from a kept list of groups, rebuilt when
 * the object, its world or the world's structure version differs. Both finish all groups on one
 * object before a group that ignores its parents can end the walk.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"

namespace engine {

CanvasGroup::CanvasGroup() = default;
CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float a) {
    // std::clamp would let NaN through, and it would then spread into every product below this
    // group.
    if (std::isnan(a)) a = 0.0f;
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

namespace {
// Visits the enabled groups over `object`, nearest first, stopping after
// the object holding a group that ignores its parents. The visitor returns
// false to stop early.
template <class F>
void ForGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        // Most objects hold no group: found without making a list.
        if (o->GetComponent<CanvasGroup>() == nullptr) continue;
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // Skipped before its ignore flag is read, so a disabled group cannot end the walk.
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Only noted here, so that later groups on the same object still count.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        // The first group that says no ends the walk, so ok is false exactly when one was found.
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

const std::vector<CanvasGroupChain::Link>& CanvasGroupChain::For(const SceneObject& object) {
    const World* w = object.world();
    // The links hold raw pointers, so they may be used only while the structure version is
    // unchanged.
    if (object_ == &object && w != nullptr && world_ == w && version_ == w->structureVersion()) return links_;
    links_.clear();
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        if (o->GetComponent<CanvasGroup>() == nullptr) continue;
        // Disabled groups are kept too, since Visit checks the switch at each call and enabling
        // one later needs no rebuild.
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) links_.push_back({g, false});
        links_.back().lastOnObject = true;
    }
    // Out of a world there is nothing to key on: walked again next time.
    object_ = w != nullptr ? &object : nullptr;
    world_ = w;
    version_ = w != nullptr ? w->structureVersion() : 0;
    return links_;
}

// The walk of ForGroups over the kept list; a group whose removal is still
// pending no longer counts.
template <class F>
void CanvasGroupChain::Visit(const SceneObject& object, F&& visit) {
    bool stop = false;
    for (const Link& link : For(object)) {
        const CanvasGroup& g = *link.group;
        if (!g.removed() && g.enabled()) {
            if (!visit(g)) return;
            stop = stop || g.ignoreParentGroups();
        }
        // Tested outside the check above, so the stop still works when the object's last group is
        // disabled or being removed but an earlier one ignores its parents.
        if (link.lastOnObject && stop) return;
    }
}

float CanvasGroupChain::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    Visit(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroupChain::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    Visit(object, [&](const CanvasGroup& g) {
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroupChain::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    Visit(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine

ENGINE_REFLECT(engine::CanvasGroup, "engine.CanvasGroup") {
    t.Property("alpha", &engine::CanvasGroup::alpha, &engine::CanvasGroup::SetAlpha);
    t.Property("interactable", &engine::CanvasGroup::interactable, &engine::CanvasGroup::SetInteractable);
    t.Property("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts, &engine::CanvasGroup::SetBlocksRaycasts);
    t.Property("ignoreParentGroups", &engine::CanvasGroup::ignoreParentGroups,
               &engine::CanvasGroup::SetIgnoreParentGroups);
}
