#pragma once
// LazyAnimAction: while its state is entered, the skeleton alternates
// between a looping idle animation and one-off "lazy" animations:
// lazy animation, idle loop for randomTimeMin..randomTimeMax seconds of
// scaled time, lazy animation, and so on.
//
// Entering draws a new `seed` from 1 to 9 and plays a lazy animation at
// once. Unless the entry unlocked the state (justUnlock) with
// keepMixOnEnter set, the first lazy animation replaces what was shown
// without blending: the default mix is 0 while it starts, the skeleton is
// updated in the same frame, and the default mix is put back. Without lazy
// animations the entry plays an idle animation only and schedules nothing.
//
// Each lazy pick advances `seed` by one and draws from it; an idle pick uses
// the current seed. When a lazy animation completes, an idle one plays and,
// while the state is entered, the next lazy pick is scheduled (one pending
// call at most). A pick that the facade refuses (it is already the
// animation on track 0) still schedules the next one, so the cycle goes on.
// Leaving the state cancels the pending pick; a lazy animation playing then
// runs to its end and is followed by an idle one.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animator.h"
#include "framework/state/base_action.h"

namespace VyrGame {

class LazyAnimAction : public BaseAction {
  public:
    std::vector<std::string> idleAnims;
    std::vector<std::string> lazyAnims;
    float randomTimeMin = 3.0f;
    float randomTimeMax = 5.0f;
    bool keepMixOnEnter = true;
    int seed = 0;
    // Editor-set: a component on the object that carries the skeleton; the
    // own transform when empty (see sk_anim_lookup.h).
    mutable engine::Ref<engine::Component> skAnim;

    engine::SkeletonAnimator* SkAnim() const;

    // Plays the next lazy animation (also the target of the delayed call).
    void PlayLazyAnim();

    void OnEnterHandle() override;
    void OnExitHandle() override;

  protected:
    void OnDestroyed() override;

  private:
    void PlayIdleAnim();
    void OnLazyFinish();
    void ScheduleNextLazy();

    mutable engine::Ref<engine::SkeletonAnimator> _animation;
};

}  // namespace VyrGame
