#pragma once
// Makes an object trail another one: on every physics step, while it has a
// target and is enabled, each followed axis of its world position closes
// tweenSpeed x step of the distance to the target's world position plus
// `offset`, and each followed Euler axis of its world rotation closes
// rotateTweenSpeed x step of the angle to the target's (taken the short way
// round, VyrTool::GetNearestRotation). UpdateRender(true) jumps to the goal at once.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class VyrFollowTarget : public BaseObject {
  public:
    engine::Ref<engine::SceneObject> target;
    float tweenSpeed = 10.0f;
    engine::Vector3 offset;
    bool followX = true;
    bool followY = true;
    bool followZ = true;
    bool followAngleX = false;
    bool followAngleY = false;
    bool followAngleZ = false;
    float rotateTweenSpeed = 5.0f;

    // Sets the target when it differs.
    void StartFollow(engine::SceneObject* to);
    // Puts the object at (yPos, yPos, yPos) + offset at once.
    void InitFollowY(float yPos);
    // World distance to the target (0 without one).
    float GetDistance() const;
    void UpdateRender(bool toEnd);

  protected:
    void OnFixedUpdate() override;
};

}  // namespace VyrGame
