/*
 * Answers 3D ray and point queries by asking each active collider of the current world whose layer
 * is in the mask. RaycastAll gathers and sorts the hits and Raycast returns the first of them,
 * while the point queries keep creation order. The layer test is borrowed from Physics2D, so a
 * mask means the same in both.
 */
#include "engine/physics/physics3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/physics2d.h"

namespace engine {

namespace {

std::vector<Collider3D*> CollidersInMask(int layerMask) {
    std::vector<Collider3D*> out;
    for (Collider3D* c : Physics3D::ActiveColliders())
        if (Physics2D::InMask(c->sceneObject().layer(), layerMask)) out.push_back(c);
    return out;
}

}  // namespace

std::vector<Collider3D*> Physics3D::ActiveColliders() {
    return Collider3D::Active(World::Current());
}

std::vector<Hit3D> Physics3D::RaycastAll(const Ray& ray, float distance, int layerMask) {
    std::vector<Hit3D> hits;
    // NaN needs its own test because it fails every comparison.
    if (std::isnan(distance) || distance < 0.0f) distance = 0.0f;
    for (Collider3D* c : CollidersInMask(layerMask)) {
        float t = 0.0f;
        Vector3 n;
        if (!c->Raycast(ray, distance, t, n)) continue;
        Hit3D hit;
        hit.collider = Ref<Collider3D>(c);
        hit.distance = t;
        hit.point = ray.GetPoint(t);
        hit.normal = n;
        hits.push_back(hit);
    }
    // The sort must be stable: equal distances, such as several colliders around the origin, then
    // stay in creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit3D& a, const Hit3D& b) { return a.distance < b.distance; });
    return hits;
}

Hit3D Physics3D::Raycast(const Ray& ray, float distance, int layerMask) {
    std::vector<Hit3D> hits = RaycastAll(ray, distance, layerMask);
    return hits.empty() ? Hit3D{} : hits.front();
}

std::vector<Collider3D*> Physics3D::OverlapPointAll(const Vector3& point, int layerMask) {
    std::vector<Collider3D*> out;
    for (Collider3D* c : CollidersInMask(layerMask))
        if (c->ContainsPoint(point)) out.push_back(c);
    return out;
}

Collider3D* Physics3D::OverlapPoint(const Vector3& point, int layerMask) {
    // Candidates come in creation order, so the first match is the oldest.
    for (Collider3D* c : CollidersInMask(layerMask))
        if (c->ContainsPoint(point)) return c;
    return nullptr;
}

}  // namespace engine
