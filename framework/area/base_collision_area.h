#pragma once
// BaseCollisionArea: 2D contacts whose other collider passes the tag filter
// run OnEnterCollision, OnStayCollision or OnExitCollision. Contacts keep no
// list of who is touching.

#include "engine/physics/contact_tracker.h"
#include "framework/area/base_collider_area.h"

namespace VyrGame {

class BaseCollisionArea : public BaseColliderArea, public engine::ContactHandler2D {
  public:
    virtual void OnStayCollision() {}
    virtual void OnEnterCollision() {}
    virtual void OnExitCollision() {}

    void OnContact2DEnter(const engine::Contact2D& contact) override;
    void OnContact2DStay(const engine::Contact2D& contact) override;
    void OnContact2DExit(const engine::Contact2D& contact) override;

  private:
    bool Accepts(const engine::Contact2D& contact) const;
};

}  // namespace VyrGame
