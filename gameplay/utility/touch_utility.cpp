/*
 * Turns a screen point into lists of hit objects, by a 2D physics query for the scene and by the
 * event system for the interface. The raw hit functions check that their camera or event system
 * exists, and the object pickers build on them, so a missing one reaches callers as an empty list.
 */
#include "gameplay/utility/touch_utility.h"

#include "engine/log/log.h"
#include "engine/physics/collider2d.h"

namespace Brinmor4 {

std::vector<engine::Hit2D> TouchUtility::RaycastHits(engine::Vector2 screenPos, engine::Camera* camera,
                                                     int layerMask) {
    if (camera == nullptr) {
        engine::Log::Error("TouchUtility: no camera to pick with");
        return {};
    }
    const engine::Ray ray = camera->ScreenToRay(engine::Vector3(screenPos.x, screenPos.y, 0.0f));
    // Only x and y of the ray are used. For an orthographic camera looking along z the direction
    // becomes zero, which leaves a test at the ray's origin.
    return engine::Physics2D::RaycastAll(engine::Vector2(ray.origin.x, ray.origin.y),
                                         engine::Vector2(ray.direction.x, ray.direction.y), engine::Physics2D::kInfinity,
                                         layerMask);
}

std::vector<engine::PointerHit> TouchUtility::UIHits(engine::Vector2 screenPos) {
    engine::UiEventSystem* system = engine::UiEventSystem::current();
    if (system == nullptr) {
        engine::Log::Error("TouchUtility: there is no UI event system in the scene");
        return {};
    }
    return system->RaycastAll(screenPos);
}

std::vector<engine::SceneObject*> TouchUtility::PickObjects(engine::Vector2 screenPos, engine::Camera* camera,
                                                            int layerMask) {
    std::vector<engine::SceneObject*> objects;
    for (const engine::Hit2D& hit : RaycastHits(screenPos, camera, layerMask)) {
        auto* collider = hit.collider.get();
        // Keeps the list parallel to the hits, so callers must check entries for null;
        // PickObjectUIs drops such entries instead.
        objects.push_back(collider ? &collider->sceneObject() : nullptr);
    }
    return objects;
}

std::vector<engine::SceneObject*> TouchUtility::PickObjectUIs(engine::Vector2 screenPos) {
    std::vector<engine::SceneObject*> objects;
    for (const engine::PointerHit& hit : UIHits(screenPos)) {
        if (auto* object = hit.object.get()) objects.push_back(object);
    }
    return objects;
}

bool TouchUtility::IsTouchedUI(engine::Vector2 screenPos) {
    const std::vector<engine::PointerHit> hits = UIHits(screenPos);
    if (hits.empty()) return false;
    // Hits come topmost first, so the front one alone decides, even when an interface element lies
    // beneath it.
    const engine::SceneObject* top = hits.front().object.get();
    return top != nullptr && top->layer() == kUILayer;
}

}  // namespace Brinmor4
