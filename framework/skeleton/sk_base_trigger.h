#pragma once
// SKBaseTrigger: the base of the triggers that play skeletal animations by
// name through SkeletonAnimControl. SkAnim finds the skeleton (see
// sk_anim_lookup.h); without one every play does nothing and returns false.
// Destroying the trigger removes the facade's controller of its skeleton.

#include <string>

#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animator.h"
#include "framework/skeleton/base_sk_ctl.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class SKBaseTrigger : public TriggerObject {
  public:
    // Editor-set: a component on the object that carries the skeleton;
    // filled with the own transform on the first use of SkAnim (which may
    // happen in a const query, hence mutable).
    mutable engine::Ref<engine::Component> skAnim;

    engine::SkeletonAnimator* SkAnim() const;

    bool PlayAnimation(const std::string& animName, bool isLoop);
    bool PlayAnimation(const std::string& animName, bool isLoop, BaseSkCtl::CompleteCallback complete);
    void UpdateImmediately();
    // Cancels the pending delayed on and off actions, then turns off.
    void ResetState();

  protected:
    void OnDestroyed() override;
    void ClearMix();

  private:
    mutable engine::Ref<engine::SkeletonAnimator> _animation;
};

}  // namespace VyrGame
