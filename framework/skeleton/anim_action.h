#pragma once
// AnimAction: a state action that loops `idleAnim` on track 0 of the
// skeleton when its state is entered (nothing changes when it already plays
// there). Destroying it removes the facade's controller of its skeleton.

#include <string>

#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animator.h"
#include "framework/state/base_action.h"

namespace VyrGame {

class AnimAction : public BaseAction {
  public:
    std::string idleAnim;
    // Editor-set: a component on the object that carries the skeleton; the
    // own transform when empty (see sk_anim_lookup.h).
    mutable engine::Ref<engine::Component> skAnim;

    engine::SkeletonAnimator* SkAnim() const;

    void OnEnterHandle() override;

  protected:
    void OnDestroyed() override;

  private:
    mutable engine::Ref<engine::SkeletonAnimator> _animation;
};

}  // namespace VyrGame
