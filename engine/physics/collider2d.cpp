/*
 * Answers point, ray and overlap queries for 2D colliders by reducing each one to a world-space
 * circle or set of closed paths. Each subclass builds that shape in worldShape, and Keep stores it
 * with its bounds and plane until the matrix stamp or shape version changes. The queries read the
 * stored shape and hand it to the free geometry functions above them. Overlap tests compare
 * bounding boxes first, then choose a routine by shape kind. Creation adds a collider to one
 * shared list and installs the contact tracker on its world, and destruction notifies the tracker.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/physics/body.h"
#include "engine/physics/contact_tracker.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/live_components.h"

namespace engine {

namespace {

// Points closer than this to an edge count as on it.
constexpr float kEdgeEpsilon = 1e-5f;

// The function-local static is built on first use, so it does not depend on initialisation order
// between source files. One list serves all worlds, and Active passes the wanted world to Collect.
LiveComponents<Collider2D>& Colliders() {
    static LiveComponents<Collider2D> list;
    return list;
}

// The z part of the 3D cross product: zero for parallel vectors, with a sign that tells the turn
// direction. (1, 0) with (0, 1) gives 1.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line through a and b, then clamps to the ends. For p (3, 1), a (0, 0), b (2,
// 0), t is 6 / 4 = 1.5, clamped to 1, so b is returned. A zero-length segment returns a before the
// division.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Calls f(start, end) for each edge; the modulo joins the last point to the first. When f returns
// false the whole walk ends, including later paths. A one-point path yields a single edge from
// that point to itself.
template <class F>
void ForEachEdge(const std::vector<std::vector<Vector2>>& paths, F&& f) {
    for (const auto& path : paths) {
        std::size_t n = path.size();
        if (n == 0) continue;
        for (std::size_t i = 0; i < n; ++i) {
            if (!f(path[i], path[(i + 1) % n])) return;
        }
    }
}

// Even-odd rule over every path; points on an edge are inside.
bool PointInPaths(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
    bool onEdge = false;
    bool inside = false;
    ForEachEdge(paths, [&](Vector2 a, Vector2 b) {
        // Edges are checked before crossings are counted because rounding could put a boundary
        // point on either side.
        if ((ClosestOnSegment(p, a, b) - p).sqrMagnitude() <= kEdgeEpsilon * kEdgeEpsilon) {
            onEdge = true;
            return false;
        }
        // Counts crossings of a ray from p towards +x. Treating one end as exclusive counts a
        // shared vertex once when the path passes through it, and skips horizontal edges, so the
        // division below never sees zero. For p (0, 0) in a unit square around the origin, only
        // the right edge at x = 0.5 toggles, giving inside.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
        return true;
    });
    return onEdge || inside;
}

bool ShapeContains(const WorldShape2D& s, Vector2 p) {
    if (s.isCircle) return (p - s.center).sqrMagnitude() <= (s.radius + kEdgeEpsilon) * (s.radius + kEdgeEpsilon);
    return PointInPaths(s.paths, p);
}

// Intersection of segments ab and cd; `at` gets the crossing point.
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& at) {
    Vector2 r = b - a;
    Vector2 s = d - c;
    // Solves a + r * t = c + s * u. Crossing both sides with s removes u, and crossing with r
    // removes t; denom is zero when the segments are parallel.
    float denom = Cross(r, s);
    Vector2 ac = c - a;
    if (std::fabs(denom) < 1e-12f) {
        // Parallel: touching when collinear and overlapping.
        if (std::fabs(Cross(ac, r)) > 1e-9f) return false;
        // Collinear segments that overlap always have an endpoint of one on the other, so testing
        // endpoints is enough.
        for (Vector2 p : {c, d}) {
            if ((ClosestOnSegment(p, a, b) - p).sqrMagnitude() <= kEdgeEpsilon * kEdgeEpsilon) {
                at = p;
                return true;
            }
        }
        // Needed when ab lies strictly inside cd, where neither c nor d is on ab.
        for (Vector2 p : {a, b}) {
            if ((ClosestOnSegment(p, c, d) - p).sqrMagnitude() <= kEdgeEpsilon * kEdgeEpsilon) {
                at = p;
                return true;
            }
        }
        return false;
    }
    // For a (0, 0), b (2, 0), c (1, -1), d (1, 1), denom is 4 and both t and u are 2 / 4 = 0.5, so
    // the crossing is (1, 0).
    float t = Cross(ac, s) / denom;
    float u = Cross(ac, r) / denom;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    at = a + r * t;
    return true;
}

bool CirclePolygonOverlap(const WorldShape2D& circle, const WorldShape2D& poly, Vector2& point) {
    // A centre inside the polygon may be farther than the radius from every edge, so this case
    // must be tested before the edge distances.
    if (PointInPaths(poly.paths, circle.center)) {
        point = circle.center;
        return true;
    }
    float best = std::numeric_limits<float>::infinity();
    Vector2 bestPoint;
    ForEachEdge(poly.paths, [&](Vector2 a, Vector2 b) {
        Vector2 q = ClosestOnSegment(circle.center, a, b);
        float d = (q - circle.center).sqrMagnitude();
        if (d < best) {
            best = d;
            bestPoint = q;
        }
        return true;
    });
    float r = circle.radius + kEdgeEpsilon;
    // Without any edges best stays infinite, so an empty polygon is not hit by a circle of finite
    // radius.
    if (best <= r * r) {
        point = bestPoint;
        return true;
    }
    return false;
}

bool PolygonsOverlap(const WorldShape2D& a, const WorldShape2D& b, Vector2& point) {
    bool hit = false;
    ForEachEdge(a.paths, [&](Vector2 a0, Vector2 a1) {
        ForEachEdge(b.paths, [&](Vector2 b0, Vector2 b1) {
            hit = SegmentsIntersect(a0, a1, b0, b1, point);
            return !hit;
        });
        // The inner walk stops only itself; returning !hit here also stops the outer one, so a
        // later edge pair cannot overwrite hit or the found point.
        return !hit;
    });
    if (hit) return true;
    // No edges cross: one lies inside the other, or they are apart.
    for (const auto& path : a.paths) {
        // With no crossings, a path is wholly inside or outside the other shape, so its first
        // point decides for all of it. The even-odd test keeps a polygon sitting in a hole apart.
        // Empty paths are skipped because front() needs an element.
        if (!path.empty() && PointInPaths(b.paths, path.front())) {
            point = path.front();
            return true;
        }
    }
    // The reverse check finds b inside a, which the loop above cannot see.
    for (const auto& path : b.paths) {
        if (!path.empty() && PointInPaths(a.paths, path.front())) {
            point = path.front();
            return true;
        }
    }
    return false;
}

bool ShapesOverlap(const WorldShape2D& a, const WorldShape2D& b, Vector2& point) {
    if (a.isCircle && b.isCircle) {
        Vector2 d = b.center - a.center;
        float r = a.radius + b.radius + kEdgeEpsilon;
        if (d.sqrMagnitude() > r * r) return false;
        float len = d.magnitude();
        // Steps from a's centre towards b's by a's radius: centres (0, 0) and (3, 0) with a.radius
        // 2 give (2, 0). Coincident centres offer no direction and would divide by zero, so the
        // centre itself is used.
        point = len > 0.0f ? a.center + d * (a.radius / len) : a.center;
        return true;
    }
    if (a.isCircle) return CirclePolygonOverlap(a, b, point);
    if (b.isCircle) return CirclePolygonOverlap(b, a, point);
    return PolygonsOverlap(a, b, point);
}

Bounds ShapeBounds(const WorldShape2D& s, float z) {
    Vector2 mn;
    Vector2 mx;
    if (s.isCircle) {
        mn = s.center - Vector2(s.radius, s.radius);
        mx = s.center + Vector2(s.radius, s.radius);
    } else {
        bool first = true;
        for (const auto& path : s.paths) {
            for (Vector2 p : path) {
                // The first point seeds both corners, so the default-built values never stretch
                // the box.
                if (first) {
                    mn = mx = p;
                    first = false;
                } else {
                    mn = Vector2::Min(mn, p);
                    mx = Vector2::Max(mx, p);
                }
            }
        }
        // A shape without points still gets a defined box, shrunk to its centre.
        if (first) {
            mn = mx = s.center;
        }
    }
    Bounds b;
    b.SetMinMax(Vector3(mn.x, mn.y, z), Vector3(mx.x, mx.y, z));
    return b;
}

// Places the local point at z = 0 and drops the resulting world z, so a tilted object is projected
// onto the x-y plane.
Vector2 ToWorld(const Matrix4& m, Vector2 local) {
    Vector3 p = m.MultiplyPoint3x4(Vector3(local.x, local.y, 0.0f));
    return {p.x, p.y};
}

}  // namespace

// --- Collider2D ---

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

// The tracker is installed only when the collider already has a world.
void Collider2D::OnCreate() {
    Colliders().Add(*this);
    if (World* w = world()) ContactTracker::Install(*w);
}

void Collider2D::OnDestroyed() {
    ContactTracker::ColliderDestroyed(*this);
}

std::vector<Collider2D*> Collider2D::Active(const World* world) {
    return Colliders().Collect(world);
}

// Both keys must match for reuse: the stamp covers transform changes, the version covers setters.
// A new setter that affects the shape must call ShapeChanged, or queries keep the old geometry.
// The returned reference points at storage that a later rebuild overwrites.
const Collider2D::Kept& Collider2D::Keep() const {
    const std::uint64_t stamp = transform().worldMatrixStamp();
    if (kept_.stamp == stamp && kept_.shapeVersion == shapeVersion_) return kept_;
    kept_.shape = worldShape();
    kept_.planeZ = transform().position().z;
    kept_.bounds = ShapeBounds(kept_.shape, kept_.planeZ);
    kept_.stamp = stamp;
    kept_.shapeVersion = shapeVersion_;
    return kept_;
}

const WorldShape2D& Collider2D::keptWorldShape() const { return Keep().shape; }

float Collider2D::planeZ() const {
    return Keep().planeZ;
}

Bounds Collider2D::bounds() const {
    return Keep().bounds;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return ShapeContains(Keep().shape, worldPoint);
}

bool Collider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                         Vector2& normal) const {
    const WorldShape2D& s = Keep().shape;
    // Unit length makes t below a distance in world units.
    Vector2 d = direction.normalized();
    if (ShapeContains(s, origin)) {
        distance = 0.0f;
        normal = -d;
        return true;
    }
    // Checked after containment, so a ray without direction can still report a hit from inside the
    // shape.
    if (d.sqrMagnitude() == 0.0f) return false;
    float best = std::numeric_limits<float>::infinity();
    Vector2 bestNormal;
    if (s.isCircle) {
        // |origin + t d - c| = r, smallest t >= 0.
        Vector2 oc = origin - s.center;
        float b = Vector2::Dot(oc, d);
        float c = oc.sqrMagnitude() - s.radius * s.radius;
        float disc = b * b - c;
        if (disc >= 0.0f) {
            // The origin is outside here, so the smaller root is the entry point and a negative
            // one means the circle lies behind. From (-3, 0) along (1, 0) to a unit circle at the
            // origin, b is -3, c is 8, disc is 1 and t is 2.
            float t = -b - std::sqrt(disc);
            if (t >= 0.0f) {
                best = t;
                bestNormal = (origin + d * t - s.center).normalized();
            }
        }
    } else {
        ForEachEdge(s.paths, [&](Vector2 a, Vector2 b) {
            Vector2 e = b - a;
            float denom = Cross(d, e);
            // Returning true skips a parallel edge and carries on with the next.
            if (std::fabs(denom) < 1e-12f) return true;
            Vector2 ao = a - origin;
            float t = Cross(ao, e) / denom;
            float u = Cross(ao, d) / denom;
            if (t >= 0.0f && u >= 0.0f && u <= 1.0f && t < best) {
                best = t;
                Vector2 n = Vector2(e.y, -e.x).normalized();
                // Turns the normal against the ray, so the path's winding does not matter.
                if (Vector2::Dot(n, d) > 0.0f) n = -n;
                bestNormal = n;
            }
            return true;
        });
    }
    // The infinity test keeps a miss from passing when maxDistance is infinite, and the negated
    // comparison rejects NaN. The outputs are written only on a hit.
    if (std::isinf(best) || !(best <= maxDistance)) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

bool Collider2D::Overlaps(const Collider2D& other, Vector2* point) const {
    const WorldShape2D& a = Keep().shape;
    const WorldShape2D& b = other.Keep().shape;
    // Boxes first, on x and y only (the planes may differ).
    const Bounds& ba = Keep().bounds;
    const Bounds& bb = other.Keep().bounds;
    // Strict comparisons let boxes that just touch go on to the exact test.
    if (ba.max().x < bb.min().x || bb.max().x < ba.min().x || ba.max().y < bb.min().y || bb.max().y < ba.min().y)
        return false;
    Vector2 at;
    if (!ShapesOverlap(a, b, at)) return false;
    if (point != nullptr) *point = at;
    return true;
}

Body2D* Collider2D::attachedBody() const {
    const World* w = world();
    // Without a world there is no structure version to check against, so the lookup runs on each
    // call.
    if (w == nullptr) return sceneObject().GetComponentInParent<Body2D>(true);
    // The world is compared as well as the version, since two worlds may hold the same number. A
    // null result is kept too, which spares colliders without a body repeated searches.
    if (bodyWorld_ != w || bodyVersion_ != w->structureVersion()) {
        body_ = sceneObject().GetComponentInParent<Body2D>(true);
        bodyWorld_ = w;
        bodyVersion_ = w->structureVersion();
    }
    return body_;
}

// --- shapes ---

BoxShape2D::BoxShape2D() = default;
BoxShape2D::~BoxShape2D() = default;

WorldShape2D BoxShape2D::worldShape() const {
    Matrix4 m = transform().localToWorldMatrix();
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    WorldShape2D s;
    s.center = ToWorld(m, o);
    // Transforming each corner separately keeps rotation and uneven scale; the corners run in
    // order around the outline, as ForEachEdge needs.
    s.paths.push_back({ToWorld(m, o + Vector2(-h.x, -h.y)), ToWorld(m, o + Vector2(h.x, -h.y)),
                       ToWorld(m, o + Vector2(h.x, h.y)), ToWorld(m, o + Vector2(-h.x, h.y))});
    return s;
}

CircleShape2D::CircleShape2D() = default;
CircleShape2D::~CircleShape2D() = default;

WorldShape2D CircleShape2D::worldShape() const {
    WorldShape2D s;
    s.isCircle = true;
    Vector3 c = transform().TransformPoint(Vector3(offset().x, offset().y, 0.0f));
    s.center = Vector2(c.x, c.y);
    Vector3 scale = transform().lossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 with scale (2, -3)
    // gives 1.5.
    s.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

PolygonShape2D::PolygonShape2D() = default;
PolygonShape2D::~PolygonShape2D() = default;

std::vector<Vector2> PolygonShape2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonShape2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("SetPath: negative path index " + json::IntToText(index), LogName());
        return;
    }
    // Only ever grows the list: setting index 3 on a single path leaves paths 1 and 2 empty, and
    // ForEachEdge skips those.
    if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonShape2D::SetPathCount(int count) {
    // A negative count acts as zero. Shrinking drops paths from the end, and growing adds empty
    // ones.
    paths_.resize(static_cast<std::size_t>(std::max(0, count)));
    ShapeChanged();
}

int PolygonShape2D::totalPointCount() const {
    int n = 0;
    for (const auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

WorldShape2D PolygonShape2D::worldShape() const {
    Matrix4 m = transform().localToWorldMatrix();
    WorldShape2D s;
    s.center = ToWorld(m, offset());
    s.paths.reserve(paths_.size());
    for (const auto& path : paths_) {
        std::vector<Vector2> world;
        world.reserve(path.size());
        // The offset is added in local space, so it rotates and scales with the object.
        for (Vector2 p : path) world.push_back(ToWorld(m, p + offset()));
        s.paths.push_back(std::move(world));
    }
    return s;
}

}  // namespace engine

ENGINE_REFLECT(engine::Collider2D, "engine.Collider2D") {
    using engine::Collider2D;
    t.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetTrigger);
    // Registers the setter rather than the field, because SetOffset also marks the kept shape as
    // out of date.
    t.Property("offset", &Collider2D::offset, &Collider2D::SetOffset);
}

ENGINE_REFLECT(engine::BoxShape2D, "engine.BoxShape2D") {
    t.Base<engine::Collider2D>();
    t.Property("size", &engine::BoxShape2D::size, &engine::BoxShape2D::SetSize);
}

ENGINE_REFLECT(engine::CircleShape2D, "engine.CircleShape2D") {
    t.Base<engine::Collider2D>();
    t.Property("radius", &engine::CircleShape2D::radius, &engine::CircleShape2D::SetRadius);
}

ENGINE_REFLECT(engine::PolygonShape2D, "engine.PolygonShape2D") {
    t.Base<engine::Collider2D>();
    t.Property("paths", &engine::PolygonShape2D::paths, &engine::PolygonShape2D::SetPaths);
}
