/*
 * Turns 3D trigger contacts into hook and list calls, with the objects inside kept in
 * enterSceneObjects. That list is changed before the enter and exit hooks run, so a hook or
 * listener that asks IsTriggerIn gets the new state.
 */
#include "framework/area/trigger_area_3d.h"

#include "engine/physics/collider3d.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

void TriggerArea3D::OnTrigger3DEnter(engine::Collider3D& other) {
    if (!IsCanEnter() || !CheckValid(other)) return;
    // Add is false for an object already inside, so its second collider runs neither hook nor
    // list.
    if (!enterSceneObjects.Add(other.sceneObject())) return;
    OnEnterTrigger(&other);
    enterHandles.Invoke();
}

void TriggerArea3D::OnTrigger3DStay(engine::Collider3D& other) {
    if (!CheckValid(other)) return;
    OnStayTrigger(&other);
    stayHandles.Invoke();
}

void TriggerArea3D::OnTrigger3DExit(engine::Collider3D& other) {
    // With nobody inside, for instance after OnDisabled cleared the list, a late exit is dropped.
    if (!IsCanExit() || enterSceneObjects.empty() || !CheckValid(other)) return;
    enterSceneObjects.Remove(other.sceneObject());
    OnExitTrigger(&other);
    exitHandles.Invoke();
}

void TriggerArea3D::OnDisabled() {
    BaseColliderArea::OnDisabled();
    if (enterSceneObjects.empty()) return;
    enterSceneObjects.Clear();
    OnExitTrigger(nullptr);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerArea3D, "VyrGame.TriggerArea3D") {
    t.Base<VyrGame::BaseColliderArea>();
    t.Field("enterHandles", &VyrGame::TriggerArea3D::enterHandles);
    t.Field("exitHandles", &VyrGame::TriggerArea3D::exitHandles);
    t.Field("stayHandles", &VyrGame::TriggerArea3D::stayHandles);
}
