/*
 * Advances a linear progress factor over time, eases it and writes the result to an alpha or a
 * position. DoStep is the core: frame callbacks, play calls and an end-of-frame routine lead to
 * it, and it passes CalcFactorValue's result to the subclass's OnUpdate(factor, isFinished). The
 * state shared by the controls is mFactor, the raw progress, and the sign of mAmountPerDelta,
 * which is the direction. The static Begin functions reset the component first, so options such as
 * easing, delay and callbacks have to be set after Begin. The end of the file registers the types
 * and their fields for reflection.
 */
#include "compliance/ui/anti_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sched/wait.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- AntiTweener

AntiTweener* AntiTweener::SetOnFinished(std::function<void()> callback) {
    // Callbacks add up and run in the order they were added; an empty one is not stored.
    if (callback) finishEvent.push_back(std::move(callback));
    return this;
}

// Signed progress per second: a duration of 0.5 gives 2 forwards and -2 backwards. The rate is
// worked out again when duration differs from the one last used, and the sign is carried over so
// that a new duration does not turn the tween round. A zero duration returns early, before the
// division.
float AntiTweener::amountPerDelta() {
    if (duration == 0.0f) return 1000.0f;
    if (mDuration != duration) {
        mDuration = duration;
        const float magnitude = std::fabs(1.0f / duration);
        mAmountPerDelta = mAmountPerDelta < 0.0f ? -magnitude : magnitude;
    }
    return mAmountPerDelta;
}

// Moves the progress without touching the target; the next step that applies a value shows it.
void AntiTweener::SetTweenFactor(float value) { mFactor = Clamp01(value); }

// The input is clamped but the result is not, so back and elastic eases can return values outside
// 0 to 1. The animation curve counts only while the method is linear; with no keys the factor
// passes through unchanged.
float AntiTweener::CalcFactorValue(float factor) const {
    factor = Clamp01(factor);
    if (easeMethod != AntiEaseMethod::linear) return AntiTweenMath::GetEasingFunction(easeMethod)(0.0f, 1.0f, factor);
    if (animationCurve.length() == 0) return factor;
    return animationCurve.Evaluate(factor);
}

// Fixed time wins over ignoreTimeScale when both are set.
float AntiTweener::DeltaTime() const {
    if (useFixedTime) return engine::Time::fixedDeltaTime();
    return ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// Returns a reused component to a forward, unpaused Once tween. The duration, tweenGroup and a
// subclass's own fields such as worldSpace are left as they were.
void AntiTweener::ResetValue() {
    mStarted = false;
    mFactor = 0.0f;
    style = Style::Once;
    mAmountPerDelta = std::fabs(amountPerDelta());
    animationCurve = engine::AnimationCurve::Default();
    mAutoKill = false;
    mPause = false;
    easeMethod = AntiEaseMethod::linear;
    ignoreTimeScale = true;
    useFixedTime = false;
    delay = 0.0f;
    mTime = 0.0f;
    // A step still waiting for the end of the frame belongs to the previous run and is cancelled.
    if (stepRoutine_) {
        StopRoutine(stepRoutine_);
        stepRoutine_ = {};
    }
    finishEvent.clear();
    OnResetHandle();
}

// The direction is set before the reset because ResetToBeginning picks its end from the sign. The
// step at the end writes the target within this call; with a zero duration, Once style, no delay
// and no pause, it also finishes the tween and runs the callbacks here.
void AntiTweener::Internal_Play(bool forward, bool resetToBeginning) {
    const float magnitude = std::fabs(amountPerDelta());
    mAmountPerDelta = forward ? magnitude : -magnitude;
    SetEnabled(true);
    if (resetToBeginning) ResetToBeginning();
    DoStep();
}

void AntiTweener::Stop(bool resetToBeginning) {
    SetEnabled(false);
    if (resetToBeginning) ResetToBeginning();
}

void AntiTweener::Kill() {
    // The hook runs before Destroy, so a subclass can still act on the component.
    OnBeKilledHandle();
    engine::Destroy(this);
}

// The beginning depends on the direction: factor 0 forwards, 1 backwards. The target is written at
// once, and clearing mStarted makes the next step read the delay again.
void AntiTweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    OnUpdate(CalcFactorValue(mFactor), false);
}

void AntiTweener::SetupTo(float factor) {
    mFactor = factor;
    // An active tween writes the new factor with its next step; an inactive one has no step
    // coming, so the target is written here.
    if (!isActiveAndEnabled()) OnUpdate(CalcFactorValue(mFactor), false);
}

void AntiTweener::SetUpFactor(float factor) {
    mFactor = Clamp01(factor);
    OnUpdate(CalcFactorValue(mFactor), false);
}

// Goes by the enabled state, not by the pause flag, and resumes in the current direction.
void AntiTweener::TogglePlay() {
    if (enabled()) {
        SetEnabled(false);
    } else {
        Play();
    }
}

// Above factor 0 the direction flips; at 0 there is nothing to run back to, so it goes forwards. A
// tween that finished at 1 therefore plays back to its start.
void AntiTweener::Toggle() {
    const float magnitude = std::fabs(amountPerDelta());
    mAmountPerDelta = mFactor > 0.0f ? -amountPerDelta() : magnitude;
    SetEnabled(true);
}

// Previews the eased value of the next step without changing the factor or the direction. The wrap
// rules repeat those in DoStep, so a change to one belongs in the other as well.
float AntiTweener::GetNextFactor() {
    const float delta = mStarted ? DeltaTime() : 0.0f;
    float factor = mFactor + (duration == 0.0f ? 1.0f : delta * amountPerDelta());
    if (style == Style::Loop) {
        if (factor > 1.0f) factor -= std::floor(factor);
    } else if (style == Style::PingPong) {
        if (factor > 1.0f) {
            factor = 1.0f - (factor - std::floor(factor));
        } else if (factor < 0.0f) {
            factor = -factor;
            factor -= std::floor(factor);
        }
    }
    return CalcFactorValue(factor);
}

void AntiTweener::DoStep() {
    float delta = DeltaTime();
    // The first step counts no time, so the frame in which the tween begins does not move it. The
    // delay is copied here, which is why SetDelay works after Begin but has no effect on a run
    // that has already started.
    if (!mStarted) {
        delta = 0.0f;
        mStarted = true;
        mTime = 0.0f;
        mStartTime = delay;
    }
    // Placed before the time is added, so a pause during the delay does not use the delay up.
    if (mPause) return;
    mTime += delta;
    if (mTime < mStartTime) return;

    // With a duration of 0.5 and a frame of 1/60 s the factor grows by 2 / 60, about 0.033. A zero
    // duration covers the whole way in one step.
    mFactor += duration == 0.0f ? 1.0f : delta * amountPerDelta();
    if (style == Style::Loop) {
        // Keeps the part beyond 1, so the loop loses no time: 1.02 goes on at 0.02.
        if (mFactor > 1.0f) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1.0f) {
            // The excess is reflected and the direction turned: 1.02 becomes 0.98 heading down,
            // and further below -0.02 becomes 0.02 heading up.
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    // The limits are strict, so a factor that lands exactly on 1 is applied as an ordinary step
    // and the tween ends one frame later.
    if (style == Style::Once && (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f)) {
        mFactor = Clamp01(mFactor);
        OnUpdate(CalcFactorValue(mFactor), true);
        // Disabled before the callbacks run, so a callback that plays the tween again is not
        // undone afterwards.
        SetEnabled(false);
        // Runs over a copy because a callback may add or clear callbacks, or call Begin, which
        // clears the list; that would invalidate the iteration.
        const auto callbacks = finishEvent;
        for (const auto& callback : callbacks)
            if (callback) callback();
        // A callback may already have destroyed the tween, and then Kill and its hook are not run
        // again.
        if (mAutoKill && !IsDestroyed()) Kill();
        return;
    }
    OnUpdate(CalcFactorValue(mFactor), false);
}

engine::Routine AntiTweener::StepAtEndOfFrame() {
    co_await engine::EndOfFrame();
    // The handle is cleared before the step, so that an OnDisabled reached from DoStep finds no
    // routine to stop while this one is still running.
    stepRoutine_ = {};
    DoStep();
}

void AntiTweener::OnStart() { DoStep(); }

// The frame callback without arguments; the overload with a factor is the one that writes the
// target.
void AntiTweener::OnUpdate() { DoStep(); }

void AntiTweener::OnEnabled() {
    // The flag isStarted is not the tween's own mStarted, which OnDisabled clears. When it is set,
    // the enabled tween gets a step at the end of the frame.
    if (isStarted) stepRoutine_ = StartRoutine(StepAtEndOfFrame());
}

void AntiTweener::OnDisabled() {
    // The next step counts as a first one again, while mFactor stays where it was.
    mStarted = false;
    if (stepRoutine_) {
        StopRoutine(stepRoutine_);
        stepRoutine_ = {};
    }
}

void AntiTweener::OnDestroyed() {
    AntiBaseObject::OnDestroyed();
    // Lets go of whatever the callbacks captured.
    finishEvent.clear();
}

// ---- AntiTweenAlpha

AntiTweenAlpha* AntiTweenAlpha::Begin(engine::SceneObject& object, float duration, float alpha) {
    AntiTweenAlpha* comp = AntiTweener::Begin<AntiTweenAlpha>(object, duration);
    if (comp == nullptr) return nullptr;
    // Starts from the alpha shown now, so a new fade begun in the middle of another goes on
    // without a jump.
    comp->from = comp->value();
    comp->to = alpha;
    // A zero or negative duration writes the end value here and turns the tween off. DoStep is not
    // involved, so no finish callbacks run.
    if (duration <= 0.0f) {
        comp->OnUpdate(comp->CalcFactorValue(1.0f), true);
        comp->SetEnabled(false);
    }
    return comp;
}

// Runs once, on the first read or write, so a component added to the object later is not picked
// up. The sprite renderer is looked for only when there is no image.
void AntiTweenAlpha::Cache() {
    mCached = true;
    mCanvasGroup = GetComponent<engine::CanvasGroup>();
    mImage = GetComponent<engine::Image>();
    if (!mImage) mSr = GetComponent<engine::SpriteRenderer>();
    mRawImage = GetComponent<engine::RawImage>();
}

float AntiTweenAlpha::value() {
    if (!mCached) Cache();
    if (mCanvasGroup) return mCanvasGroup->alpha();
    if (mImage) return mImage->color().a;
    if (mSr) return mSr->color().a;
    if (mRawImage) return mRawImage->color().a;
    // With nothing to fade the alpha reads as opaque, and SetValue changes nothing.
    return 1.0f;
}

void AntiTweenAlpha::SetValue(float alpha) {
    if (!mCached) Cache();
    if (mCanvasGroup) {
        mCanvasGroup->SetAlpha(alpha);
    } else if (mImage) {
        // The colour is read back on each write so that only its alpha changes and a tint set
        // meanwhile is kept.
        engine::Color c = mImage->color();
        c.a = alpha;
        mImage->SetColor(c);
    } else if (mRawImage) {
        engine::Color c = mRawImage->color();
        c.a = alpha;
        mRawImage->SetColor(c);
    } else if (mSr) {
        engine::Color c = mSr->color();
        c.a = alpha;
        mSr->SetColor(c);
    }
}

// The clamp stops overshooting eases at the ends: from 0 to 1, an eased factor of 1.1 writes 1,
// not 1.1.
void AntiTweenAlpha::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    SetValue(AntiTweenMath::GetValueFromFactor(from, to, Clamp01(factor)));
}

// ---- AntiTweenPosition

AntiTweenPosition* AntiTweenPosition::Begin(engine::SceneObject& object, float duration, engine::Vector3 position) {
    AntiTweenPosition* comp = AntiTweener::Begin<AntiTweenPosition>(object, duration);
    if (comp == nullptr) return nullptr;
    // Reads in whichever space the component already uses: the reset leaves worldSpace alone, and
    // a newly added component starts with local.
    comp->from = comp->value();
    comp->to = position;
    if (duration <= 0.0f) {
        comp->OnUpdate(comp->CalcFactorValue(1.0f), true);
        comp->SetEnabled(false);
    }
    return comp;
}

AntiTweenPosition* AntiTweenPosition::Begin(engine::SceneObject& object, float duration, engine::Vector3 position,
                                            bool worldSpace) {
    // The flag must be in place before the start value is read.
    AntiTweenPosition* comp = AntiTweener::Begin<AntiTweenPosition>(object, duration);
    if (comp == nullptr) return nullptr;
    // The choice stays on the component, so a later call of the shorter Begin on it uses the same
    // space.
    comp->worldSpace = worldSpace;
    comp->from = comp->value();
    comp->to = position;
    if (duration <= 0.0f) {
        comp->OnUpdate(comp->CalcFactorValue(1.0f), true);
        comp->SetEnabled(false);
    }
    return comp;
}

engine::Vector3 AntiTweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void AntiTweenPosition::SetValue(const engine::Vector3& v) {
    if (worldSpace) {
        transform().SetPosition(v);
    } else {
        transform().SetLocalPosition(v);
    }
}

// Carries on beyond the target for factors above 1: from 0 to 100, a factor of 1.1 gives 110.
void AntiTweenPosition::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    SetValue(from * (1.0f - factor) + to * factor);
}

// Maps each easing name to its member. A new member needs an entry here, a case in Evaluate and a
// higher bound in GetEasingFunction.
ENGINE_REFLECT_ENUM(AntiEaseMethod, "AntiEaseMethod") {
    using M = AntiEaseMethod;
    t.Value("easeInQuad", M::easeInQuad);
    t.Value("easeOutQuad", M::easeOutQuad);
    t.Value("easeInOutQuad", M::easeInOutQuad);
    t.Value("easeInCubic", M::easeInCubic);
    t.Value("easeOutCubic", M::easeOutCubic);
    t.Value("easeInOutCubic", M::easeInOutCubic);
    t.Value("easeInQuart", M::easeInQuart);
    t.Value("easeOutQuart", M::easeOutQuart);
    t.Value("easeInOutQuart", M::easeInOutQuart);
    t.Value("easeInQuint", M::easeInQuint);
    t.Value("easeOutQuint", M::easeOutQuint);
    t.Value("easeInOutQuint", M::easeInOutQuint);
    t.Value("easeInSine", M::easeInSine);
    t.Value("easeOutSine", M::easeOutSine);
    t.Value("easeInOutSine", M::easeInOutSine);
    t.Value("easeInExpo", M::easeInExpo);
    t.Value("easeOutExpo", M::easeOutExpo);
    t.Value("easeInOutExpo", M::easeInOutExpo);
    t.Value("easeInCirc", M::easeInCirc);
    t.Value("easeOutCirc", M::easeOutCirc);
    t.Value("easeInOutCirc", M::easeInOutCirc);
    t.Value("linear", M::linear);
    t.Value("spring", M::spring);
    t.Value("easeInBounce", M::easeInBounce);
    t.Value("easeOutBounce", M::easeOutBounce);
    t.Value("easeInOutBounce", M::easeInOutBounce);
    t.Value("easeInBack", M::easeInBack);
    t.Value("easeOutBack", M::easeOutBack);
    t.Value("easeInOutBack", M::easeInOutBack);
    t.Value("easeInElastic", M::easeInElastic);
    t.Value("easeOutElastic", M::easeOutElastic);
    t.Value("easeInOutElastic", M::easeInOutElastic);
}

ENGINE_REFLECT_ENUM(AntiTweener::Style, "AntiTweener.Style") {
    t.Value("Once", AntiTweener::Style::Once);
    t.Value("Loop", AntiTweener::Style::Loop);
    t.Value("PingPong", AntiTweener::Style::PingPong);
}

// Registers the settings only; progress, direction, pause, auto-kill and the finish callbacks are
// run-time state and are left out.
ENGINE_REFLECT(AntiTweener, "AntiTweener") {
    t.Base<AntiBaseObject>();
    t.Field("easeMethod", &AntiTweener::easeMethod);
    t.Field("style", &AntiTweener::style);
    t.Field("animationCurve", &AntiTweener::animationCurve);
    t.Field("ignoreTimeScale", &AntiTweener::ignoreTimeScale);
    t.Field("useFixedTime", &AntiTweener::useFixedTime);
    t.Field("delay", &AntiTweener::delay);
    t.Field("duration", &AntiTweener::duration);
    t.Field("tweenGroup", &AntiTweener::tweenGroup);
}

// The cached component references are not registered; they are looked up again by Cache.
ENGINE_REFLECT(AntiTweenAlpha, "AntiTweenAlpha") {
    t.Base<AntiTweener>();
    t.Field("from", &AntiTweenAlpha::from);
    t.Field("to", &AntiTweenAlpha::to);
}

ENGINE_REFLECT(AntiTweenPosition, "AntiTweenPosition") {
    t.Base<AntiTweener>();
    t.Field("from", &AntiTweenPosition::from);
    t.Field("to", &AntiTweenPosition::to);
    t.Field("worldSpace", &AntiTweenPosition::worldSpace);
}
