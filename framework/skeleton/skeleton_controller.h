#pragma once
// SkeletonController: a scene component that, when created, makes an entity
// for the skeleton component on its target's object (the target defaults to
// the controller itself). The entity is its own, not the facade's.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/skeleton/skeleton_entity.h"

namespace VyrGame {

class SkeletonController : public engine::Component {
  public:
    engine::Ref<engine::Component> controlTarget;
    SkeletonEntity* Controller() const { return _skeletonEntity.get(); }

  protected:
    void OnCreate() override;

  private:
    std::shared_ptr<SkeletonEntity> _skeletonEntity;
};

// SkAnimData: an editor-authored record naming a target and animation
// names. Controller() logs "未设置target" without a target.
struct SkAnimData {
    engine::Ref<engine::Component> target;
    engine::Ref<engine::Component> skeletonTarget;
    std::vector<std::string> anims;

    engine::Component* SkeletonTarget() const;
    std::string GetAnim(int index) const;
    SkeletonEntity* Controller();

  private:
    std::shared_ptr<SkeletonEntity> _controller;
};

}  // namespace VyrGame
