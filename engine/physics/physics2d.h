#pragma once
// Queries over the 2D colliders of the current world.
//
// Every query hits triggers as well, and never hits disabled colliders or
// colliders on inactive objects. `layerMask` selects layers by bit (-1: all).
// Results with several hits are ordered by distance, then by age (the
// collider created first comes first).
//
// Raycast and RaycastAll take an origin, a direction and a length
// (unbounded by default). The direction is normalised; a zero direction
// makes the cast a point query: every collider containing the origin, at
// distance 0. A ray that starts inside a collider hits it at distance 0.
// IntersectRayAll casts a 3D ray (a camera's ray) through the 2D world: each
// collider is tested where the ray meets its plane, and the distance is
// measured along the ray.

#include <limits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"

namespace engine {

class Collider2D;

struct Hit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // distance over the cast's length (0 when unbounded)

    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;

    static Hit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity, int layerMask = kAllLayers);
    static std::vector<Hit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                         int layerMask = kAllLayers);
    // The first collider (by age) containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    static std::vector<Hit2D> IntersectRayAll(const Ray& ray, float distance = kInfinity, int layerMask = kAllLayers);

    // Every collider that queries can hit, in creation order.
    static std::vector<Collider2D*> ActiveColliders();
    // True when the layer's bit is set in the mask.
    static bool InMask(int layer, int layerMask);
};

}  // namespace engine
