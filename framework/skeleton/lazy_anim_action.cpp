/*
 * Runs the cycle of lazy and idle animations on one skeleton. Two things carry it forward: the
 * completion callback of a lazy animation leads to OnLazyFinish, and the delayed call made by
 * ScheduleNextLazy leads back to PlayLazyAnim. Leaving the state breaks the cycle by cancelling
 * that call.
 */
#include "framework/skeleton/lazy_anim_action.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "framework/skeleton/sk_anim_lookup.h"
#include "framework/skeleton/skeleton_anim_control.h"
#include "framework/tool/vyr_tool.h"

namespace VyrGame {

engine::SkeletonAnimator* LazyAnimAction::SkAnim() const { return LookUpSkAnim(*this, skAnim, _animation); }

void LazyAnimAction::OnEnterHandle() {
    BaseAction::OnEnterHandle();
    if (lazyAnims.empty()) {
        PlayIdleAnim();
        return;
    }
    seed = engine::Random::Range(1, 10);
    if (enterProperty.justUnlock && keepMixOnEnter) {
        PlayLazyAnim();
        return;
    }
    // Looked up once, so the mix is read from, zeroed on and restored to the same skeleton.
    engine::SkeletonAnimator* skeleton = SkAnim();
    const float mix = SkeletonAnimControl::GetDefaultMix(skeleton);
    SkeletonAnimControl::SetDefaultMix(skeleton, 0.0f);
    PlayLazyAnim();
    // Has to run while the mix is still 0, before the old value returns on the next line.
    SkeletonAnimControl::UpdateAnimationImmediately(skeleton);
    SkeletonAnimControl::SetDefaultMix(skeleton, mix);
}

void LazyAnimAction::OnExitHandle() {
    BaseAction::OnExitHandle();
    // The string must match the one given to CallLater, or the pending pick would survive the
    // exit.
    CancelCallLater("PlayLazyAnim");
}

void LazyAnimAction::OnDestroyed() {
    BaseAction::OnDestroyed();
    SkeletonAnimControl::Remove(SkAnim());
}

void LazyAnimAction::PlayLazyAnim() {
    if (lazyAnims.empty()) return;
    ++seed;
    // The index is used unchecked, so the upper bound must be exclusive: three animations give 0
    // to 2.
    const int index = VyrTool::RandomRange(0, static_cast<int>(lazyAnims.size()), seed);
    // The callback can outlast this action; the ref then tests false and the call is skipped.
    engine::Ref<LazyAnimAction> self(this);
    const bool played = SkeletonAnimControl::PlayAnimation(SkAnim(), lazyAnims[static_cast<std::size_t>(index)],
                                                           false, [self] {
                                                               if (self) self->OnLazyFinish();
                                                           });
    // A refused pick gets no completion, so the next one is scheduled here
    // (otherwise the character would freeze until the state is re-entered).
    if (!played) ScheduleNextLazy();
}

void LazyAnimAction::PlayIdleAnim() {
    if (idleAnims.empty()) return;
    const int index = VyrTool::RandomRange(0, static_cast<int>(idleAnims.size()), seed);
    // A loop without a callback: the timer ends the idle phase, not a completion.
    SkeletonAnimControl::PlayAnimation(SkAnim(), idleAnims[static_cast<std::size_t>(index)], true);
}

void LazyAnimAction::OnLazyFinish() {
    PlayIdleAnim();
    ScheduleNextLazy();
}

void LazyAnimAction::ScheduleNextLazy() {
    // A lazy animation may finish after the state was left; without this check it would restart
    // the cycle.
    if (!isEnter) return;
    CancelCallLater("PlayLazyAnim");
    // With the defaults, the wait is between 3 and 5 seconds.
    CallLater("PlayLazyAnim", engine::Random::Range(randomTimeMin, randomTimeMax));
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::LazyAnimAction, "VyrGame.LazyAnimAction") {
    using T = VyrGame::LazyAnimAction;
    t.Base<VyrGame::BaseAction>();
    t.Field("idleAnims", &T::idleAnims);
    t.Field("lazyAnims", &T::lazyAnims);
    t.Field("randomTimeMin", &T::randomTimeMin);
    t.Field("randomTimeMax", &T::randomTimeMax);
    t.Field("keepMixOnEnter", &T::keepMixOnEnter);
    t.Field("seed", &T::seed);
    t.Field("skAnim", &T::skAnim);
    t.Method("PlayLazyAnim", &T::PlayLazyAnim);
}
