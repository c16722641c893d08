/*
 * Implements rays, planes and axis-aligned boxes on top of Vector3. The plane and ray formulas
 * rely on unit vectors, which these constructors produce by normalising, so that dot products come
 * out as distances. Box tests work on the min and max corners derived from centre and extents, and
 * growing a box to take in a point goes back through SetMinMax.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Ray::Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

// distance is computed from the member normal, already unit length because it is declared first. A
// normal of (0, 2, 0) through (0, 3, 0) gives (0, 1, 0) and distance -3.
Plane::Plane(const Vector3& normal_, const Vector3& point)
    : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(const Vector3& normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

float Plane::GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }

// The signed distance makes one formula serve both sides: a point behind the plane has a negative
// distance and moves forward along the normal.
Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    // Near-parallel rays leave before the division. Otherwise, from height 5 straight down to the
    // plane y = 0, along is -1 and toPlane is -5, so enter is 5.
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // The centre is derived from the new extents, so they must be set first: 2 to 6 gives extents
    // 2, then centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since the box is aligned to the axes.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
}

void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 olo = other.min();
    const Vector3 ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float ignored = 0.0f;
    return IntersectRay(ray, ignored);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray's parameter range inside each pair of faces.
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Starting at 0 cuts off the part behind the origin: a box wholly behind makes tFar negative
    // and fails the check below, while an origin inside leaves the distance at 0.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // Running along this pair of faces, the ray can never cross them, so it misses unless its
        // origin already lies between them; this also avoids dividing by zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        // A negative direction meets the high face first: from 5 heading -1 towards faces 1 and 3,
        // t1 is 4 and t2 is 2, so they swap.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            distance = 0.0f;
            return false;
        }
    }
    distance = tNear;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    // max/min rather than std::clamp: a box with negative extents must not be
    // undefined behaviour.
    const auto clamp = [](float v, float a, float b) { return std::max(a, std::min(v, b)); };
    return {clamp(point.x, lo.x, hi.x), clamp(point.y, lo.y, hi.y), clamp(point.z, lo.z, hi.z)};
}

// Zero for a point inside or on a face, as ClosestPoint then returns the point itself.
float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

std::string Bounds::ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }

}  // namespace engine
