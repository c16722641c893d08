/*
 * Answers 2D ray and point queries by testing the current world's active colliders one after
 * another. Each query gets its candidates from CollidersInMask, which filters ActiveColliders by
 * layer, and leaves the shape test to the collider. Queries that return hits sort them last, and
 * Raycast takes the front of RaycastAll's list. No state is kept here between calls, so each query
 * walks the active list again.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

namespace engine {

namespace {

std::vector<Collider2D*> CollidersInMask(int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Physics2D::ActiveColliders())
        if (Physics2D::InMask(c->sceneObject().layer(), layerMask)) out.push_back(c);
    return out;
}

// By distance; equal distances keep creation order (the input order).
void SortHits(std::vector<Hit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const Hit2D& a, const Hit2D& b) { return a.distance < b.distance; });
}

}  // namespace

bool Physics2D::InMask(int layer, int layerMask) {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such layers
    // match no mask, not even -1.
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0u;
}

std::vector<Collider2D*> Physics2D::ActiveColliders() {
    return Collider2D::Active(World::Current());
}

std::vector<Hit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<Hit2D> hits;
    // NaN fails every comparison and needs its own test. Both bad lengths become a zero-length
    // cast.
    if (std::isnan(distance) || distance < 0.0f) distance = 0.0f;
    Vector2 dir = direction.normalized();
    bool pointQuery = dir.sqrMagnitude() == 0.0f;
    for (Collider2D* c : CollidersInMask(layerMask)) {
        Hit2D hit;
        if (pointQuery) {
            if (!c->OverlapPoint(origin)) continue;
            // Distance stays 0 for a point query, so the hits all tie and the stable sort leaves
            // them in creation order.
            hit.point = origin;
        } else {
            float t = 0.0f;
            Vector2 n;
            if (!c->Raycast(origin, dir, distance, t, n)) continue;
            hit.distance = t;
            hit.point = origin + dir * t;
            hit.normal = n;
            // A zero length would divide 0 by 0 and give NaN. A hit 9 along a cast of 20 gives
            // 0.45.
            hit.fraction = (std::isinf(distance) || distance == 0.0f) ? 0.0f : t / distance;
        }
        hit.collider = Ref<Collider2D>(c);
        hits.push_back(hit);
    }
    SortHits(hits);
    return hits;
}

Hit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<Hit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? Hit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : CollidersInMask(layerMask))
        if (c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    for (Collider2D* c : CollidersInMask(layerMask))
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<Hit2D> Physics2D::IntersectRayAll(const Ray& ray, float distance, int layerMask) {
    std::vector<Hit2D> hits;
    if (std::isnan(distance) || distance < 0.0f) distance = 0.0f;
    for (Collider2D* c : CollidersInMask(layerMask)) {
        float z = c->planeZ();
        float t = 0.0f;
        // Dividing by a z this close to zero would send t towards infinity, so the ray is cast
        // inside the plane instead.
        if (std::fabs(ray.direction.z) < 1e-9f) {
            // Parallel to the plane: only a ray lying in it can meet the shape.
            if (std::fabs(ray.origin.z - z) > 1e-5f) continue;
            Vector2 n;
            if (!c->Raycast(Vector2(ray.origin), Vector2(ray.direction), distance, t, n)) continue;
        } else {
            // From z = -10 with direction z = 1, a plane at z = 5 gives t = 15. A negative t means
            // the plane lies behind the origin.
            t = (z - ray.origin.z) / ray.direction.z;
            if (t < 0.0f || t > distance) continue;
            if (!c->OverlapPoint(Vector2(ray.GetPoint(t)))) continue;
        }
        Hit2D hit;
        hit.collider = Ref<Collider2D>(c);
        hit.point = Vector2(ray.GetPoint(t));
        hit.distance = t;
        hit.fraction = (std::isinf(distance) || distance == 0.0f) ? 0.0f : t / distance;
        hits.push_back(hit);
    }
    SortHits(hits);
    return hits;
}

}  // namespace engine
