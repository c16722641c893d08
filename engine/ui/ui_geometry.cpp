/*
 * Turns a screen point into a world point on a rectangle's plane. It also tests points against
 * rectangles. The overload without a camera takes the root canvas's camera, then hands over to the
 * other one, which solves one line-plane equation.
 */
#include "engine/ui/ui_geometry.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool ScreenPointToPlane(const RectTransform& rect, Vector2 screenPoint, Vector3& world) {
    Canvas* canvas = rect.canvas();
    if (canvas == nullptr) return false;
    Canvas* root = canvas->rootCanvas();
    return ScreenPointToPlane(rect, root->eventCamera(), screenPoint, world);
}

bool ScreenPointToPlane(const RectTransform& rect, const Camera* camera, Vector2 screenPoint, Vector3& world) {
    const Transform& t = rect.transform();
    const Vector3 normal = t.forward();
    const Vector3 point = t.position();
    if (camera == nullptr) {
        // Overlay: the line x = sx, y = sy through the plane, either side.
        const float nz = normal.z;
        if (std::fabs(nz) < 1e-6f) return false;
        const Vector3 o(screenPoint.x, screenPoint.y, 0.0f);
        // With o at z 0, the step along z is the world z itself: a plane facing +z at z 5 gives 5
        // / 1 = 5.
        const float tAlong = Vector3::Dot(normal, point - o) / nz;
        world = Vector3(screenPoint.x, screenPoint.y, tAlong);
        return true;
    }
    const Ray ray = camera->ScreenToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-6f) return false;
    const float d = Vector3::Dot(normal, point - ray.origin) / denom;
    // Unlike in the overlay branch, a plane behind the ray's origin counts as a miss.
    if (d < 0.0f) return false;
    world = ray.GetPoint(d);
    return true;
}

bool RectContains(const Rect& r, Vector2 p) {
    const Rect n = r.Normalized();
    return p.x >= n.xMin() && p.x <= n.xMax() && p.y >= n.yMin() && p.y <= n.yMax();
}

}  // namespace engine::ui
