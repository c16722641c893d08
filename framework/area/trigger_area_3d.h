#pragma once
// TriggerArea3D: the trigger area for 3D trigger colliders. Each accepted
// enter, stay and exit runs its hook with the collider, then its list.
// Disabling with objects inside empties the list and runs OnExitTrigger with
// no collider, without `exitHandles`.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact_tracker.h"
#include "engine/reflect/callback_list.h"
#include "framework/area/base_collider_area.h"
#include "framework/area/inside_list.h"

namespace VyrGame {

class TriggerArea3D : public BaseColliderArea, public engine::TriggerHandler3D {
  public:
    engine::CallbackList<> enterHandles;
    engine::CallbackList<> exitHandles;
    engine::CallbackList<> stayHandles;

    bool IsTriggerIn() const { return !enterSceneObjects.empty(); }
    const std::vector<engine::Ref<engine::SceneObject>>& EnterSceneObjects() const {
        return enterSceneObjects.objects();
    }

    virtual void OnEnterTrigger(engine::Collider3D* other) { (void)other; }
    virtual void OnStayTrigger(engine::Collider3D* other) { (void)other; }
    virtual void OnExitTrigger(engine::Collider3D* other) { (void)other; }
    virtual bool IsCanEnter() const { return true; }
    virtual bool IsCanExit() const { return true; }

    void OnTrigger3DEnter(engine::Collider3D& other) override;
    void OnTrigger3DStay(engine::Collider3D& other) override;
    void OnTrigger3DExit(engine::Collider3D& other) override;

  protected:
    void OnDisabled() override;

    InsideList enterSceneObjects;
};

}  // namespace VyrGame
