#pragma once
// An axis-aligned box by centre and extents (half sizes), with the ray and
// plane types the hit tests use. Contains and Intersects include the faces.

#include <string>

#include "engine/math/vector3.h"

namespace engine {

// A half line. The direction is normalised on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with Dot(normal, p) + distance == 0; normal is unit.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through `point`, facing `normal` (normalised).
    Plane(const Vector3& normal_, const Vector3& point);
    Plane(const Vector3& normal_, float distance_);
    // Through three points; normal = normalised Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const;
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // The distance along the ray to the plane. False when the ray is parallel
    // (enter 0) or the plane lies behind the origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // `size` is the full size; extents are half of it.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows to include the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by `amount` on every axis (extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // Faces included.
    bool Contains(const Vector3& point) const;
    // True when the boxes share a point (touching faces count).
    bool Intersects(const Bounds& other) const;
    // Whether the ray hits the box; distance is 0 when the origin is inside.
    bool IntersectRay(const Ray& ray) const;
    bool IntersectRay(const Ray& ray, float& distance) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;

    std::string ToString() const;  // "Center: (x, y, z), Extents: (x, y, z)"

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
