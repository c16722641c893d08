#include "framework/area/base_trigger_area.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {
namespace {

using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

ObjectList::iterator FindIn(ObjectList& list, const engine::SceneObject* o) {
    return std::find_if(list.begin(), list.end(), [o](const engine::Ref<engine::SceneObject>& r) { return r.get() == o; });
}

}  // namespace

void BaseTriggerArea::OnTrigger2DEnter(engine::Collider2D& other) {
    if (!IsCanEnter() || !CheckValid(other)) return;
    engine::SceneObject* o = &other.sceneObject();
    if (FindIn(enterSceneObjects, o) != enterSceneObjects.end()) return;
    enterSceneObjects.emplace_back(o);
    OnEnterTrigger();
}

void BaseTriggerArea::OnTrigger2DStay(engine::Collider2D& other) {
    if (CheckValid(other)) OnStayTrigger(other);
}

void BaseTriggerArea::OnTrigger2DExit(engine::Collider2D& other) {
    // Objects destroyed meanwhile no longer count as inside.
    std::erase_if(enterSceneObjects, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
    if (!IsCanExit() || enterSceneObjects.empty() || !CheckValid(other)) return;
    auto it = FindIn(enterSceneObjects, &other.sceneObject());
    if (it != enterSceneObjects.end()) enterSceneObjects.erase(it);
    OnExitTrigger();
}

void BaseTriggerArea::OnDisabled() {
    BaseColliderArea::OnDisabled();
    if (enterSceneObjects.empty()) return;
    enterSceneObjects.clear();
    OnExitTrigger();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseTriggerArea, "VyrGame.BaseTriggerArea") { t.Base<VyrGame::BaseColliderArea>(); }
