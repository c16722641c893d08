#include "framework/area/trigger_area_3d.h"

#include <algorithm>

#include "engine/physics/collider3d.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {
namespace {

using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

ObjectList::iterator FindIn(ObjectList& list, const engine::SceneObject* o) {
    return std::find_if(list.begin(), list.end(), [o](const engine::Ref<engine::SceneObject>& r) { return r.get() == o; });
}

}  // namespace

void TriggerArea3D::OnTrigger3DEnter(engine::Collider3D& other) {
    if (!IsCanEnter() || !CheckValid(other)) return;
    engine::SceneObject* o = &other.sceneObject();
    if (FindIn(enterSceneObjects, o) != enterSceneObjects.end()) return;
    enterSceneObjects.emplace_back(o);
    OnEnterTrigger(&other);
    enterHandles.Invoke();
}

void TriggerArea3D::OnTrigger3DStay(engine::Collider3D& other) {
    if (!CheckValid(other)) return;
    OnStayTrigger(&other);
    stayHandles.Invoke();
}

void TriggerArea3D::OnTrigger3DExit(engine::Collider3D& other) {
    std::erase_if(enterSceneObjects, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
    if (!IsCanExit() || enterSceneObjects.empty() || !CheckValid(other)) return;
    auto it = FindIn(enterSceneObjects, &other.sceneObject());
    if (it != enterSceneObjects.end()) enterSceneObjects.erase(it);
    OnExitTrigger(&other);
    exitHandles.Invoke();
}

void TriggerArea3D::OnDisabled() {
    BaseColliderArea::OnDisabled();
    if (enterSceneObjects.empty()) return;
    enterSceneObjects.clear();
    OnExitTrigger(nullptr);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TriggerArea3D, "VyrGame.TriggerArea3D") {
    t.Base<VyrGame::BaseColliderArea>();
    t.Field("enterHandles", &VyrGame::TriggerArea3D::enterHandles);
    t.Field("exitHandles", &VyrGame::TriggerArea3D::exitHandles);
    t.Field("stayHandles", &VyrGame::TriggerArea3D::stayHandles);
}
