/*
 * Turns a configured target into a skeleton entity held privately by its owner: the component
 * builds it on creation, the data record on first request. Reflection registers the configurable
 * fields by name.
 */
#include "framework/skeleton/skeleton_controller.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::SkeletonController, "VyrGame.SkeletonController") {
    t.Field("controlTarget", &VyrGame::SkeletonController::controlTarget);
}

ENGINE_REFLECT(VyrGame::SkAnimData, "VyrGame.SkAnimData") {
    t.Field("target", &VyrGame::SkAnimData::target);
    t.Field("skeletonTarget", &VyrGame::SkAnimData::skeletonTarget);
    t.Field("anims", &VyrGame::SkAnimData::anims);
}

namespace VyrGame {

void SkeletonController::OnCreate() {
    if (!controlTarget) controlTarget = this;
    _skeletonEntity = SkeletonEntity::ForObjectOf(controlTarget.get());
}

// skeletonTarget wins when both are set; target is used only when skeletonTarget is empty, and
// null means neither is set.
engine::Component* SkAnimData::SkeletonTarget() const {
    if (target && !skeletonTarget) return target.get();
    return skeletonTarget.get();
}

std::string SkAnimData::GetAnim(int index) const {
    if (index < 0 || index >= static_cast<int>(anims.size())) return "";
    return anims[static_cast<std::size_t>(index)];
}

SkeletonEntity* SkAnimData::Controller() {
    engine::Component* t = SkeletonTarget();
    if (t == nullptr) {
        engine::Log::Error("未设置target");
        return nullptr;
    }
    // Built once and then kept, so a target changed later does not replace the entity.
    if (!_controller) _controller = SkeletonEntity::ForObjectOf(t);
    return _controller.get();
}

}  // namespace VyrGame
