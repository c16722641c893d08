/*
 * Answers containment, ray and overlap queries for 3D colliders, using a world-space sphere or an
 * oriented box. Subclasses build that shape in worldShape, and the queries here call it afresh
 * each time, so transform changes show up without any invalidation step. Boxes are handled through
 * their unit axes and half extents, which turns most tests into dot products. Overlaps compares
 * axis-aligned bounds before the exact test. Creation adds the collider to a shared list and
 * installs the contact tracker on its world.
 */
#include "engine/physics/collider3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/contact_tracker.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/live_components.h"

namespace engine {

namespace {

// Slack in world units that makes touching shapes count as overlapping despite rounding.
constexpr float kEpsilon = 1e-5f;

LiveComponents<Collider3D>& Colliders() {
    static LiveComponents<Collider3D> list;
    return list;
}

float Half(const WorldShape3D& s, int i) {
    return i == 0 ? s.halfExtents.x : (i == 1 ? s.halfExtents.y : s.halfExtents.z);
}

// The point of the oriented box nearest to p.
Vector3 ClosestInBox(const WorldShape3D& box, const Vector3& p) {
    Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        float h = Half(box, i);
        // With unit, perpendicular axes the dot product is p's coordinate along that axis. A point
        // 3 units out on an axis with half extent 1 is clamped to 1, on the face; a point inside
        // comes back unchanged apart from rounding.
        float t = std::clamp(Vector3::Dot(d, box.axes[i]), -h, h);
        q += box.axes[i] * t;
    }
    return q;
}

bool Contains(const WorldShape3D& s, const Vector3& p) {
    if (s.isSphere) return (p - s.center).sqrMagnitude() <= (s.radius + kEpsilon) * (s.radius + kEpsilon);
    Vector3 d = p - s.center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Vector3::Dot(d, s.axes[i])) > Half(s, i) + kEpsilon) return false;
    return true;
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const WorldShape3D& a, const WorldShape3D& b) {
    Vector3 t = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        if (axis.sqrMagnitude() < 1e-10f) return false;  // parallel edges give no axis
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Adds up the half-length of each box's projection onto the axis. The axis need not be
            // unit length, as the centre distance scales by the same factor.
            ra += Half(a, i) * std::fabs(Vector3::Dot(a.axes[i], axis));
            rb += Half(b, i) * std::fabs(Vector3::Dot(b.axes[i], axis));
        }
        return std::fabs(Vector3::Dot(t, axis)) > ra + rb + kEpsilon;
    };
    // Tries the six face directions first, then the nine edge-pair directions; one gap proves the
    // boxes apart. Two aligned unit cubes 1.2 apart on x are separated there, since 1.2 exceeds
    // 0.5 + 0.5.
    for (int i = 0; i < 3; ++i) {
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

bool ShapesOverlap(const WorldShape3D& a, const WorldShape3D& b) {
    if (a.isSphere && b.isSphere) {
        float r = a.radius + b.radius + kEpsilon;
        return (a.center - b.center).sqrMagnitude() <= r * r;
    }
    if (a.isSphere || b.isSphere) {
        // Sorts the pair into roles, so one test serves both argument orders.
        const WorldShape3D& sphere = a.isSphere ? a : b;
        const WorldShape3D& box = a.isSphere ? b : a;
        float r = sphere.radius + kEpsilon;
        return (ClosestInBox(box, sphere.center) - sphere.center).sqrMagnitude() <= r * r;
    }
    return BoxesOverlap(a, b);
}

}  // namespace

Collider3D::Collider3D() = default;
Collider3D::~Collider3D() = default;

void Collider3D::OnCreate() {
    Colliders().Add(*this);
    if (World* w = world()) ContactTracker::Install(*w);
}

void Collider3D::OnDestroyed() {
    ContactTracker::ColliderDestroyed(*this);
}

std::vector<Collider3D*> Collider3D::Active(const World* world) {
    return Colliders().Collect(world);
}

Bounds Collider3D::bounds() const {
    WorldShape3D s = worldShape();
    // Bounds is given the full size, hence the doubling here and below.
    if (s.isSphere) return Bounds(s.center, Vector3(s.radius, s.radius, s.radius) * 2.0f);
    Vector3 ext;
    for (int i = 0; i < 3; ++i) {
        Vector3 a = s.axes[i] * Half(s, i);
        // Sums each axis's absolute reach. A box with half extents of 1 turned 45 degrees about z
        // reaches about 0.707 + 0.707 = 1.414 along x.
        ext += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
    }
    return Bounds(s.center, ext * 2.0f);
}

bool Collider3D::ContainsPoint(const Vector3& worldPoint) const {
    return Contains(worldShape(), worldPoint);
}

// The direction is used as given, so it must have unit length for distance to be in world units
// and for the sphere formula to hold.
bool Collider3D::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    WorldShape3D s = worldShape();
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    if (Contains(s, o)) {
        distance = 0.0f;
        normal = -d;
        return true;
    }
    float hit = std::numeric_limits<float>::infinity();
    Vector3 hitNormal;
    if (s.isSphere) {
        Vector3 oc = o - s.center;
        float b = Vector3::Dot(oc, d);
        float c = oc.sqrMagnitude() - s.radius * s.radius;
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        float t = -b - std::sqrt(disc);
        // The origin is already known to be outside, so a negative near root means the sphere lies
        // behind.
        if (t < 0.0f) return false;
        hit = t;
        hitNormal = (o + d * t - s.center).normalized();
    } else {
        // Slabs in the box's own axes.
        float tMin = -std::numeric_limits<float>::infinity();
        float tMax = std::numeric_limits<float>::infinity();
        int enterAxis = -1;
        float enterSign = 1.0f;
        Vector3 rel = o - s.center;
        for (int i = 0; i < 3; ++i) {
            float oi = Vector3::Dot(rel, s.axes[i]);
            float di = Vector3::Dot(d, s.axes[i]);
            float h = Half(s, i);
            // A ray parallel to this slab either misses the box outright or is not limited by this
            // axis; skipping it also avoids dividing by almost zero.
            if (std::fabs(di) < 1e-12f) {
                if (std::fabs(oi) > h) return false;
                continue;
            }
            float t1 = (-h - oi) / di;
            float t2 = (h - oi) / di;
            float sign = -1.0f;  // entering through the -axis face
            // Travelling along -axis meets the + face first. With h 1, oi 3 and di -1, t1 is 4 and
            // t2 is 2; after the swap the ray enters at 2 with the normal along +axis.
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            if (t1 > tMin) {
                tMin = t1;
                enterAxis = i;
                enterSign = sign;
            }
            // The ray is inside the box only while it is inside all slabs, so the latest entry
            // must not come after the earliest exit.
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        // enterAxis stays -1 when no slab limited the ray, as with a zero direction; this guards
        // the index below.
        if (tMax < 0.0f || enterAxis < 0 || tMin < 0.0f) return false;
        hit = tMin;
        hitNormal = s.axes[enterAxis] * enterSign;
    }
    if (std::isinf(hit) || !(hit <= maxDistance)) return false;
    distance = hit;
    normal = hitNormal;
    return true;
}

bool Collider3D::Overlaps(const Collider3D& other) const {
    if (!bounds().Intersects(other.bounds())) return false;
    return ShapesOverlap(worldShape(), other.worldShape());
}

Body3D* Collider3D::attachedBody() const {
    return sceneObject().GetComponentInParent<Body3D>(true);
}

BoxShape3D::BoxShape3D() = default;
BoxShape3D::~BoxShape3D() = default;

WorldShape3D BoxShape3D::worldShape() const {
    WorldShape3D s;
    s.center = transform().TransformPoint(center());
    Quaternion r = transform().rotation();
    // Only the rotation is applied, keeping the axes at unit length; scale goes into halfExtents
    // instead.
    s.axes[0] = r * Vector3::right();
    s.axes[1] = r * Vector3::up();
    s.axes[2] = r * Vector3::forward();
    Vector3 scale = transform().lossyScale();
    // Absolute values matter because ClosestInBox clamps between -h and h, which needs h to be
    // non-negative. Size 2 with scale -3 gives 3.
    s.halfExtents = Vector3(std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y), std::fabs(size_.z * scale.z)) * 0.5f;
    return s;
}

SphereShape3D::SphereShape3D() = default;
SphereShape3D::~SphereShape3D() = default;

WorldShape3D SphereShape3D::worldShape() const {
    WorldShape3D s;
    s.isSphere = true;
    s.center = transform().TransformPoint(center());
    Vector3 scale = transform().lossyScale();
    // The largest scale wins, so an unevenly scaled sphere stays a sphere: radius 0.5 with scale
    // (1, 2, -4) gives 2.
    s.radius = radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return s;
}

}  // namespace engine

ENGINE_REFLECT(engine::Collider3D, "engine.Collider3D") {
    using engine::Collider3D;
    t.Property("isTrigger", &Collider3D::isTrigger, &Collider3D::SetTrigger);
    t.Property("center", &Collider3D::center, &Collider3D::SetCenter);
}

ENGINE_REFLECT(engine::BoxShape3D, "engine.BoxShape3D") {
    t.Base<engine::Collider3D>();
    t.Property("size", &engine::BoxShape3D::size, &engine::BoxShape3D::SetSize);
}

ENGINE_REFLECT(engine::SphereShape3D, "engine.SphereShape3D") {
    t.Base<engine::Collider3D>();
    t.Property("radius", &engine::SphereShape3D::radius, &engine::SphereShape3D::SetRadius);
}
