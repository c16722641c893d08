#pragma once
// Picking under a screen point: scene objects through a 2D ray cast from a
// camera, interface elements through the current UI event system. Without a
// camera or event system the picks are empty (logged: a scene-setup error).

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/ui_event_system.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"

namespace Brinmor4 {

class TouchUtility {
  public:
    // The layer of interface elements.
    static constexpr int kUILayer = 5;

    // Every hit of the ray from `camera` through the point against `layerMask`,
    // in the physics query's order.
    static std::vector<engine::Hit2D> RaycastHits(engine::Vector2 screenPos, engine::Camera* camera, int layerMask);
    // The interface event system's hits at the point, topmost first.
    static std::vector<engine::PointerHit> UIHits(engine::Vector2 screenPos);

    template <class T>
    static std::vector<T*> PickObjectsOfType(engine::Vector2 screenPos, engine::Camera* camera, int layerMask) {
        std::vector<T*> found;
        for (const engine::Hit2D& hit : RaycastHits(screenPos, camera, layerMask)) {
            if (auto* collider = hit.collider.get()) {
                if (T* t = collider->sceneObject().template GetComponent<T>()) found.push_back(t);
            }
        }
        return found;
    }
    template <class T>
    static std::vector<T*> PickUIOfType(engine::Vector2 screenPos) {
        std::vector<T*> found;
        for (const engine::PointerHit& hit : UIHits(screenPos)) {
            if (auto* object = hit.object.get()) {
                if (T* t = object->template GetComponent<T>()) found.push_back(t);
            }
        }
        return found;
    }
    // One slot per hit: the hit collider's object (null for a hit without one).
    static std::vector<engine::SceneObject*> PickObjects(engine::Vector2 screenPos, engine::Camera* camera,
                                                         int layerMask);
    static std::vector<engine::SceneObject*> PickObjectUIs(engine::Vector2 screenPos);
    // True when the topmost interface hit lies on the interface layer.
    static bool IsTouchedUI(engine::Vector2 screenPos);
    static bool IsLeftMouseClick(const engine::PointerEventData& eventData) { return eventData.button == 0; }
};

}  // namespace Brinmor4
