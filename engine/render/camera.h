#pragma once
// Camera: a view of the world on the screen (or a part of it).
//
//   orthographic      true: parallel projection, orthographicSize is half
//                     the view's height in world units; false: perspective
//                     with a vertical fieldOfView in degrees
//   nearClipPlane, farClipPlane   distances in front of the camera
//   depth             draw order (lower drawn first, so higher is on top)
//   cullingMask       bit per layer of the objects it shows and hits
//   clearFlags        SolidColor: the view is cleared to clearColor before
//                     the camera draws; DepthOnly: it draws over what the
//                     cameras below it drew (overlay and UI cameras)
//   clearColor        what the view is cleared to
//   rect              normalised viewport on the screen (0..1 each)
//
// The camera looks along its transform's forward (+z) with its up (+y);
// only its world position and rotation count, not its scale. Screen points
// are pixels with the origin at the lower left; a screen point's z is the
// distance in front of the camera along the view axis. Viewport points are
// the same normalised to the camera's rect (0..1 inside it).
//
// main() is the first enabled camera (in creation order) whose object is
// active and tagged "Main"; it is looked up on each call, so a camera of a
// newly loaded scene is found. allCameras() lists the enabled cameras of
// active objects by depth, then creation.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, DepthOnly = 1 };

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float fieldOfView() const { return fieldOfView_; }
    // Clamped to 0.00001..179 degrees.
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& clearColor() const { return clearColor_; }
    void SetClearColor(const Color& c) { clearColor_ = c; }
    // Normalised viewport; each edge is clamped into 0..1 when used.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }

    // The viewport in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the viewport (1 when it has no height).
    float aspect() const;
    // True when the layer's bit is in the culling mask.
    bool SeesLayer(int layer) const;

    // World to camera space (camera at the origin looking along +z) and the
    // projection from camera space to normalised device coordinates
    // (-1..1 on x and y across the viewport).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;
    Matrix4 projectionMatrix() const;

    // The ray from the near plane through the screen point (z ignored). An
    // orthographic camera's rays all run along its forward.
    Ray ScreenToRay(const Vector3& screen) const;
    Ray ViewportToRay(const Vector3& viewport) const;
    // The world point at the screen point's z in front of the camera.
    Vector3 ScreenToWorld(const Vector3& screen) const;
    Vector3 ViewportToWorld(const Vector3& viewport) const;
    // Screen point of a world point; z is its distance in front of the
    // camera (negative behind it).
    Vector3 WorldToScreen(const Vector3& world) const;
    Vector3 WorldToViewport(const Vector3& world) const;
    Vector3 ScreenToViewport(const Vector3& screen) const;
    Vector3 ViewportToScreen(const Vector3& viewport) const;

    // True when the world box meets the view volume (between the clip
    // planes, inside the viewport's edges).
    bool Sees(const Bounds& worldBounds) const;

    // The camera's view volume as it is now, for testing many boxes against
    // it (the matrices are built once): Sees gives what Camera::Sees gives
    // while the camera does not change.
    class View {
      public:
        explicit View(const Camera& camera);
        bool SeesLayer(int layer) const;
        bool Sees(const Bounds& worldBounds) const;
        // Exactly the same volume and mask: every answer is the same.
        bool SameAs(const View& other) const;

      private:
        Matrix4 toCamera_;
        int cullingMask_;
        bool orthographic_;
        float near_;
        float far_;
        Vector2 half_;  // half extents at distance 1 (the slopes in perspective)
    };

    // See the file comment. Null / empty when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // Every enabled camera of an active object of the current world, in
    // creation order.
    static std::vector<Camera*> ActiveCameras();

  protected:
    void OnCreate() override;

  private:
    // Camera-space point (x, y at depth z) of a viewport point.
    Vector3 ViewportToCamera(const Vector3& viewport) const;
    // Half sizes of the view at a distance in front of the camera.
    Vector2 HalfExtentsAt(float distance) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color clearColor_ = Color::black();
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
