#pragma once
// BaseTriggerArea: tracks the scene objects inside a 2D trigger collider.
//
// Enter: accepted (IsCanEnter and CheckValid) objects not yet inside are
// added and OnEnterTrigger runs; an object already inside (a second collider
// of it) counts once. Stay: OnStayTrigger for accepted colliders, each
// physics step. Exit: with IsCanExit, someone inside and an accepted
// collider, the object is removed (when listed) and OnExitTrigger runs, also
// while others stay inside. Disabling the area with objects inside empties
// the list and runs OnExitTrigger once.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact_tracker.h"
#include "framework/area/base_collider_area.h"
#include "framework/area/inside_list.h"

namespace VyrGame {

class BaseTriggerArea : public BaseColliderArea, public engine::TriggerHandler2D {
  public:
    bool IsTriggerIn() const { return !enterSceneObjects.empty(); }
    const std::vector<engine::Ref<engine::SceneObject>>& EnterSceneObjects() const {
        return enterSceneObjects.objects();
    }

    virtual void OnEnterTrigger() {}
    virtual void OnStayTrigger(engine::Collider2D& other) { (void)other; }
    virtual void OnExitTrigger() {}
    virtual bool IsCanEnter() const { return true; }
    virtual bool IsCanExit() const { return true; }

    void OnTrigger2DEnter(engine::Collider2D& other) override;
    void OnTrigger2DStay(engine::Collider2D& other) override;
    void OnTrigger2DExit(engine::Collider2D& other) override;

  protected:
    void OnDisabled() override;

    InsideList enterSceneObjects;
};

}  // namespace VyrGame
