#pragma once
// CollisionArea: runs `onEnterEvent`, `onStayEvent` and `onExitEvent` from
// the collision area's hooks.

#include "engine/reflect/callback_list.h"
#include "framework/area/base_collision_area.h"

namespace VyrGame {

class CollisionArea : public BaseCollisionArea {
  public:
    engine::CallbackList<> onEnterEvent;
    engine::CallbackList<> onExitEvent;
    engine::CallbackList<> onStayEvent;

    void OnEnterCollision() override { onEnterEvent.Invoke(); }
    void OnStayCollision() override { onStayEvent.Invoke(); }
    void OnExitCollision() override { onExitEvent.Invoke(); }
};

}  // namespace VyrGame
