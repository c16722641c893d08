#pragma once
// Queries over the 3D colliders of the current world. The same rules as the
// 2D queries (physics2d.h): triggers are hit, disabled colliders and
// inactive objects never; results by distance, then age; a ray that starts
// inside a collider hits it at distance 0.

#include <limits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider3D;

struct Hit3D {
    Ref<Collider3D> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics3D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;

    static Hit3D Raycast(const Ray& ray, float distance = kInfinity, int layerMask = kAllLayers);
    static std::vector<Hit3D> RaycastAll(const Ray& ray, float distance = kInfinity, int layerMask = kAllLayers);
    static Collider3D* OverlapPoint(const Vector3& point, int layerMask = kAllLayers);
    static std::vector<Collider3D*> OverlapPointAll(const Vector3& point, int layerMask = kAllLayers);

    static std::vector<Collider3D*> ActiveColliders();
};

}  // namespace engine
