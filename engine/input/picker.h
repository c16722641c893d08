#pragma once
// Pickers: hit testers on a camera that let the UI event system reach scene
// objects through their colliders.
//   Picker2D  2D colliders under the point: the camera's ray through the
//             point meets each collider's plane (an orthographic camera
//             looking along z makes this a point query); ordered by the
//             sorting layer and order of the renderer on the collider's
//             object (highest first), then nearest, then newest.
//   Picker3D  3D colliders along the camera's ray, nearest first.
// Only colliders on layers in both the camera's culling mask and the
// picker's eventMask are hit, and only for points inside the camera's
// viewport. The camera is the one on the picker's object.

#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_event_data.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;

class Picker2D : public Component {
  public:
    Picker2D();
    ~Picker2D() override;

    int eventMask() const { return eventMask_; }
    void SetEventMask(int mask) { eventMask_ = mask; }
    Camera* camera() const;

    // Hits at the screen point, topmost first; appended to `out`.
    void Raycast(Vector2 screenPoint, std::vector<PointerHit>& out) const;
    std::vector<PointerHit> Raycast(Vector2 screenPoint) const;

  private:
    int eventMask_ = -1;
};

class Picker3D : public Component {
  public:
    Picker3D();
    ~Picker3D() override;

    int eventMask() const { return eventMask_; }
    void SetEventMask(int mask) { eventMask_ = mask; }
    Camera* camera() const;

    void Raycast(Vector2 screenPoint, std::vector<PointerHit>& out) const;
    std::vector<PointerHit> Raycast(Vector2 screenPoint) const;

  private:
    int eventMask_ = -1;
};

}  // namespace engine
