/*
 * Maps points between screen, viewport, camera and world space, builds the view and projection
 * matrices, and tests boxes against the view volume. HalfExtentsAt gives the view's half width and
 * height at a distance, and projection, conversions and culling all take their edges from it, so
 * they agree. Results are worked out on each call from the fields, the transform and the current
 * screen size; a View instead keeps a snapshot. OnCreate puts each camera in one shared list,
 * which main(), allCameras() and allCamerasCount() read through ActiveCameras().
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math_util.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/live_components.h"

namespace engine {

namespace {

// Built on first use, so the list exists before the first OnCreate adds to it, whatever the order
// of static initialisation.
LiveComponents<Camera>& Cameras() {
    static LiveComponents<Camera> list;
    return list;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Guards a division by a depth of (almost) zero, keeping its sign.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(z) >= kTiny) return z;
    // Zero counts as positive, so an off-axis point level with the eye lands very far out on the
    // viewport instead of dividing by zero.
    return z < 0.0f ? -kTiny : kTiny;
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::OnCreate() {
    Cameras().Add(*this);
}

void Camera::SetFieldOfView(float degrees) {
    // The limits keep the tangent in HalfExtentsAt positive and finite: at 179 degrees the half
    // height at distance 1 is about 115, and at 180 it would have no usable value.
    fieldOfView_ = math::Clamp(degrees, 0.00001f, 179.0f);
}

Rect Camera::pixelRect() const {
    // Clamping edges, not the size, cuts off the part beyond the screen: x -0.5 with width 1 has
    // edges 0 and 0.5, so it covers 960 of 1920 pixels.
    float x0 = math::Clamp01(rect_.xMin());
    float y0 = math::Clamp01(rect_.yMin());
    float x1 = math::Clamp01(rect_.xMax());
    float y1 = math::Clamp01(rect_.yMax());
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const {
    // Rounds to nearest, so a float product just under 960 still gives 960.
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

bool Camera::SeesLayer(int layer) const {
    // The range check must come before the shift, which is undefined for a negative count or one
    // of 32 and more. The default mask of -1 has every bit set and so shows all 32 layers.
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(cullingMask_) >> layer) & 1u) != 0u;
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    float a = aspect();
    // A parallel view has the same size at any distance. In perspective it grows in proportion: 60
    // degrees at distance 10 gives a half height of about 5.77. A negative distance gives negative
    // extents.
    if (orthographic_) return {orthographicSize_ * a, orthographicSize_};
    float halfHeight = std::tan(fieldOfView_ * 0.5f * kDegToRad) * distance;
    return {halfHeight * a, halfHeight};
}

Matrix4 Camera::cameraToWorldMatrix() const {
    // Unit scale keeps camera-space lengths in world units, so a camera-space z can be compared
    // directly with the clip distances.
    return Matrix4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4 Camera::projectionMatrix() const {
    Matrix4 p = Matrix4::zero();
    float n = nearClipPlane_;
    float f = farClipPlane_;
    // Stands in for a zero range when both planes coincide, so the divisions below stay finite.
    float depthRange = (f - n) != 0.0f ? (f - n) : 1.0f;
    if (orthographic_) {
        Vector2 half = HalfExtentsAt(1.0f);
        p(0, 0) = half.x != 0.0f ? 1.0f / half.x : 0.0f;
        p(1, 1) = half.y != 0.0f ? 1.0f / half.y : 0.0f;
        // Maps the near plane to -1 and the far plane to 1. With near 1 and far 3 the scale is 1
        // and the offset -2, so z 1 gives -1 and z 3 gives 1.
        p(2, 2) = 2.0f / depthRange;
        p(2, 3) = -(f + n) / depthRange;
        p(3, 3) = 1.0f;
    } else {
        Vector2 slope = HalfExtentsAt(1.0f);
        p(0, 0) = slope.x != 0.0f ? 1.0f / slope.x : 0.0f;
        p(1, 1) = slope.y != 0.0f ? 1.0f / slope.y : 0.0f;
        // The 1 in the last row makes w equal to z, and dividing by w gives the same -1..1 depth.
        // With near 1 and far 3 the row is 2z - 3: z 1 gives -1/1 and z 3 gives 3/3.
        p(2, 2) = (f + n) / depthRange;
        p(2, 3) = -2.0f * f * n / depthRange;
        p(3, 2) = 1.0f;
    }
    return p;
}

Vector3 Camera::ViewportToCamera(const Vector3& viewport) const {
    // The viewport's 0..1 becomes -1..1 around the view axis, so x 0.75 lies half way from the
    // centre to the right edge.
    Vector2 half = HalfExtentsAt(viewport.z);
    return {(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
}

Vector3 Camera::ScreenToViewport(const Vector3& screen) const {
    Rect r = pixelRect();
    // An empty viewport divides by 1 instead of 0.
    float w = r.width != 0.0f ? r.width : 1.0f;
    float h = r.height != 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreen(const Vector3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ViewportToWorld(const Vector3& viewport) const {
    // Position and rotation are applied by hand so that the object's scale stays out of the
    // result.
    return transform().position() + transform().rotation() * ViewportToCamera(viewport);
}

Vector3 Camera::ScreenToWorld(const Vector3& screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Vector3 Camera::WorldToViewport(const Vector3& world) const {
    Vector3 c = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    // The distance has no effect on an orthographic view. In perspective a point behind the camera
    // gets negative extents and comes out mirrored: with a slope of 1, x 1 at z -1 gives viewport
    // x 0, not 1. Callers must therefore check the sign of the returned z, which is the unguarded
    // depth.
    Vector2 half = HalfExtentsAt(orthographic_ ? 1.0f : SafeDepth(c.z));
    float hx = half.x != 0.0f ? half.x : 1.0f;
    float hy = half.y != 0.0f ? half.y : 1.0f;
    return {c.x / hx * 0.5f + 0.5f, c.y / hy * 0.5f + 0.5f, c.z};
}

Vector3 Camera::WorldToScreen(const Vector3& world) const {
    return ViewportToScreen(WorldToViewport(world));
}

Ray Camera::ViewportToRay(const Vector3& viewport) const {
    // A near distance of zero would make this point the eye itself and leave no direction, so the
    // perspective branch then aims through the point at distance 1.
    Vector3 nearPoint = ViewportToCamera({viewport.x, viewport.y, nearClipPlane_});
    Quaternion rot = transform().rotation();
    Vector3 origin = transform().position() + rot * nearPoint;
    if (orthographic_) return Ray(origin, rot * Vector3::forward());
    // Through the eye and the near-plane point.
    Vector3 dir = nearClipPlane_ > 0.0f ? nearPoint : ViewportToCamera({viewport.x, viewport.y, 1.0f});
    return Ray(origin, rot * dir);
}

Ray Camera::ScreenToRay(const Vector3& screen) const {
    return ViewportToRay(ScreenToViewport(screen));
}

Camera::View::View(const Camera& camera)
    : toCamera_(camera.worldToCameraMatrix()),
      cullingMask_(camera.cullingMask_),
      orthographic_(camera.orthographic_),
      near_(camera.nearClipPlane_),
      far_(camera.farClipPlane_),
      half_(camera.HalfExtentsAt(1.0f)) {}

// Only what Sees and SeesLayer use is compared. The rect counts through its aspect alone, so
// cameras drawing to different places of equal shape can match.
bool Camera::View::SameAs(const View& other) const {
    return toCamera_ == other.toCamera_ && cullingMask_ == other.cullingMask_ &&
           orthographic_ == other.orthographic_ && near_ == other.near_ && far_ == other.far_ &&
           half_.x == other.half_.x && half_.y == other.half_.y;
}

bool Camera::View::SeesLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(cullingMask_) >> layer) & 1u) != 0u;
}

bool Camera::View::Sees(const Bounds& worldBounds) const {
    Vector3 mn = worldBounds.min();
    Vector3 mx = worldBounds.max();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose min or max per axis: i = 5 takes max x, min y and max z.
        Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        corners[i] = toCamera_.MultiplyPoint3x4(p);
    }
    // The box is out of view when all its corners lie outside one plane of
    // the view volume.
    auto allOutside = [&](auto&& outside) {
        // One corner on the inner side settles it. The comparisons are strict, so a box touching a
        // plane counts as seen, and so does one near an edge of the volume that no single plane
        // excludes.
        for (const Vector3& c : corners)
            if (!outside(c)) return false;
        return true;
    };
    if (allOutside([&](const Vector3& c) { return c.z < near_; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > far_; })) return false;
    const Vector2 half = half_;
    if (orthographic_) {
        if (allOutside([&](const Vector3& c) { return c.x > half.x; })) return false;
        if (allOutside([&](const Vector3& c) { return c.x < -half.x; })) return false;
        if (allOutside([&](const Vector3& c) { return c.y > half.y; })) return false;
        if (allOutside([&](const Vector3& c) { return c.y < -half.y; })) return false;
        return true;
    }
    // Here half holds slopes, so the edge at depth z is z times the slope: with slope 1, x 2 is
    // outside at z 1 but inside at z 3. Multiplying avoids a division by z for corners level with
    // or behind the eye.
    if (allOutside([&](const Vector3& c) { return c.x > c.z * half.x; })) return false;
    if (allOutside([&](const Vector3& c) { return -c.x > c.z * half.x; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > c.z * half.y; })) return false;
    if (allOutside([&](const Vector3& c) { return -c.y > c.z * half.y; })) return false;
    return true;
}

bool Camera::Sees(const Bounds& worldBounds) const {
    // Builds a new View, with its matrix inverse, on each call; for many boxes keep one View.
    return View(*this).Sees(worldBounds);
}

std::vector<Camera*> Camera::ActiveCameras() {
    return Cameras().Collect(World::Current());
}

Camera* Camera::main() {
    for (Camera* c : ActiveCameras())
        if (c->CompareTag("Main")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = ActiveCameras();
    // The sort must be stable so that equal depths keep creation order: depths 1, -1, 1 come out
    // as second, first, third.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cams;
}

int Camera::allCamerasCount() {
    return static_cast<int>(ActiveCameras().size());
}

}  // namespace engine

ENGINE_REFLECT(engine::Rect, "engine.Rect") {
    t.Field("x", &engine::Rect::x);
    t.Field("y", &engine::Rect::y);
    t.Field("width", &engine::Rect::width);
    t.Field("height", &engine::Rect::height);
}

ENGINE_REFLECT(engine::CameraClearFlags, "engine.CameraClearFlags") {
    t.Value("SolidColor", engine::CameraClearFlags::SolidColor);
    t.Value("DepthOnly", engine::CameraClearFlags::DepthOnly);
}

// Properties go through the setters, so a loaded fieldOfView is clamped like one set in code.
ENGINE_REFLECT(engine::Camera, "engine.Camera") {
    using engine::Camera;
    t.Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic);
    t.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    t.Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView);
    t.Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane);
    t.Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane);
    t.Property("depth", &Camera::depth, &Camera::SetDepth);
    t.Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
    t.Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags);
    t.Property("clearColor", &Camera::clearColor, &Camera::SetClearColor);
    t.Property("rect", &Camera::rect, &Camera::SetRect);
}
