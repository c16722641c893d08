#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

namespace engine {

CanvasGroup::CanvasGroup() = default;
CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float a) {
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
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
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

}  // namespace engine

ENGINE_REFLECT(engine::CanvasGroup, "engine.CanvasGroup") {
    t.Property("alpha", &engine::CanvasGroup::alpha, &engine::CanvasGroup::SetAlpha);
    t.Property("interactable", &engine::CanvasGroup::interactable, &engine::CanvasGroup::SetInteractable);
    t.Property("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts, &engine::CanvasGroup::SetBlocksRaycasts);
    t.Property("ignoreParentGroups", &engine::CanvasGroup::ignoreParentGroups,
               &engine::CanvasGroup::SetIgnoreParentGroups);
}
