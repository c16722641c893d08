/*
 * Turns a screen point into the list of scene objects whose colliders lie under it, as seen by the
 * camera on the picker's own object. Both pickers first ask CameraRay for a ray and its reach,
 * then query their physics world with the layers common to the camera and the picker, and append
 * one PointerHit per live collider. Picker2D sorts its hits by draw order; Picker3D keeps the
 * order of the physics query. A picker without a usable camera, or a point outside the viewport,
 * adds nothing.
 */
#include "engine/input/picker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// The camera's rays for a screen point inside its viewport, and how far they
// reach; false outside the viewport or without a working camera.
bool CameraRay(const Camera* camera, Vector2 screen, Ray& ray, float& length) {
    if (camera == nullptr || !camera->isActiveAndEnabled()) return false;
    Rect r = camera->pixelRect();
    // Points exactly on the viewport's edge count as inside. On a false return ray and length are
    // left unset, so callers must stop there.
    if (screen.x < r.xMin() || screen.x > r.xMax() || screen.y < r.yMin() || screen.y > r.yMax()) return false;
    ray = camera->ScreenToRay(Vector3(screen.x, screen.y, 0.0f));
    // Clamped so that a far plane set nearer than the near plane gives a reach of 0, not a
    // negative one.
    length = std::max(0.0f, camera->farClipPlane() - camera->nearClipPlane());
    return true;
}

}  // namespace

Picker2D::Picker2D() = default;
Picker2D::~Picker2D() = default;

Camera* Picker2D::camera() const {
    return GetComponent<Camera>();
}

void Picker2D::Raycast(Vector2 screenPoint, std::vector<PointerHit>& out) const {
    Camera* cam = camera();
    Ray ray;
    float length = 0.0f;
    if (!CameraRay(cam, screenPoint, ray, length)) return;
    // A layer needs its bit in both masks: 5 & 4 leaves 4. The default eventMask_ of -1 has all
    // bits set and leaves the camera's mask as it is.
    int mask = cam->cullingMask() & eventMask_;
    // PointerHit has no field for the collider's age, so it travels beside the hit until the sort
    // is done.
    struct Entry {
        PointerHit hit;
        std::uint64_t age;
    };
    std::vector<Entry> entries;
    for (const Hit2D& h : Physics2D::IntersectRayAll(ray, length, mask)) {
        Collider2D* c = h.collider.get();
        if (c == nullptr) continue;
        PointerHit p;
        p.object = Ref<SceneObject>(&c->sceneObject());
        p.source = Ref<Component>(const_cast<Picker2D*>(this));
        p.camera = Ref<Camera>(cam);
        p.distance = h.distance;
        p.worldPosition = ray.GetPoint(h.distance);
        p.worldNormal = Vector3::back();
        p.screenPosition = screenPoint;
        if (Renderer* r = c->GetComponent<Renderer>()) {
            p.sortingLayer = r->sortingLayerIndex();
            p.sortingOrder = r->sortingOrder();
        } else {
            // Without a renderer the hit ranks as if drawn in the Default layer with order 0, the
            // field's initial value.
            p.sortingLayer = SortingLayerOrder("Default");
        }
        entries.push_back({p, c->creationSeq()});
    }
    // Draw order outranks distance: within one layer, order 5 at distance 9 comes before order 2
    // at distance 1. The higher creation number, the newer collider, decides only when all else is
    // equal.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.hit.sortingLayer != b.hit.sortingLayer) return a.hit.sortingLayer > b.hit.sortingLayer;
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return a.age > b.age;
    });
    // Only this call's hits are sorted; those already in the caller's list stay in front of them.
    for (Entry& e : entries) out.push_back(std::move(e.hit));
}

std::vector<PointerHit> Picker2D::Raycast(Vector2 screenPoint) const {
    std::vector<PointerHit> out;
    Raycast(screenPoint, out);
    return out;
}

Picker3D::Picker3D() = default;
Picker3D::~Picker3D() = default;

Camera* Picker3D::camera() const {
    return GetComponent<Camera>();
}

void Picker3D::Raycast(Vector2 screenPoint, std::vector<PointerHit>& out) const {
    Camera* cam = camera();
    Ray ray;
    float length = 0.0f;
    if (!CameraRay(cam, screenPoint, ray, length)) return;
    // Hits keep the query's order, and the sorting fields stay 0 because draw order plays no part
    // here.
    for (const Hit3D& h : Physics3D::RaycastAll(ray, length, cam->cullingMask() & eventMask_)) {
        Collider3D* c = h.collider.get();
        if (c == nullptr) continue;
        PointerHit p;
        p.object = Ref<SceneObject>(&c->sceneObject());
        p.source = Ref<Component>(const_cast<Picker3D*>(this));
        p.camera = Ref<Camera>(cam);
        p.distance = h.distance;
        p.worldPosition = h.point;
        p.worldNormal = h.normal;
        p.screenPosition = screenPoint;
        out.push_back(std::move(p));
    }
}

std::vector<PointerHit> Picker3D::Raycast(Vector2 screenPoint) const {
    std::vector<PointerHit> out;
    Raycast(screenPoint, out);
    return out;
}

}  // namespace engine

ENGINE_REFLECT(engine::Picker2D, "engine.Picker2D") {
    t.Property("eventMask", &engine::Picker2D::eventMask, &engine::Picker2D::SetEventMask);
}

ENGINE_REFLECT(engine::Picker3D, "engine.Picker3D") {
    t.Property("eventMask", &engine::Picker3D::eventMask, &engine::Picker3D::SetEventMask);
}
