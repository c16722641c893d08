#pragma once
// Shared geometry of the UI components: screen points onto rectangle
// planes, and rectangle tests with inclusive edges.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class RectTransform;

namespace ui {

// The world point where the screen point meets the plane of `rect` (its
// world position, facing its forward): straight along z for overlay
// canvases (whose world space is screen pixels), along the camera's ray for
// camera and world canvases (only in front of the camera). False when the
// rectangle is on no canvas, the plane is edge-on, or behind the camera.
bool ScreenPointToPlane(const RectTransform& rect, Vector2 screenPoint, Vector3& world);
// The same with the camera given (null: the overlay mapping).
bool ScreenPointToPlane(const RectTransform& rect, const Camera* camera, Vector2 screenPoint, Vector3& world);
// Point in rectangle, edges included; negative sizes are normalised.
bool RectContains(const Rect& r, Vector2 p);

}  // namespace ui
}  // namespace engine
