/*
 * Tests a screen point against the clip rectangles on an object and its ancestors, stopping at the
 * first one that excludes it.
 */
#include "engine/ui/clip_rect.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ClipRect::ClipRect() = default;
ClipRect::~ClipRect() = default;

bool ClipRect::ContainsScreenPoint(Vector2 screenPoint) const {
    // Without a RectTransform there is no area to be inside, so each point is rejected.
    RectTransform* rt = RectTransform::Of(sceneObject());
    return rt != nullptr && rt->ContainsScreenPoint(screenPoint);
}

bool ClipRect::PassesAll(const SceneObject& object, Vector2 screenPoint) {
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        // Skips only this object's clips; the walk goes on, since a parent can be active while its
        // child is not.
        if (!o->activeInHierarchy()) continue;
        for (ClipRect* c : o->GetComponents<ClipRect>())
            if (c->enabled() && !c->ContainsScreenPoint(screenPoint)) return false;
    }
    return true;
}

}  // namespace engine

ENGINE_REFLECT(engine::ClipRect, "engine.ClipRect") {}
