#pragma once
// The compliance layer's own tweens, apart from the engine's: a component
// that drives itself from its own frame callback. AntiTweener holds the time,
// delay, direction, loop style, easing and finish callbacks; AntiTweenAlpha
// and AntiTweenPosition apply the eased factor to a target.
//
// A tween is idle while disabled. Begin resets and enables it; its first
// step only takes the start time; it then steps each frame. A Once tween
// ends by disabling itself (and destroying itself with auto-kill); Loop and
// PingPong run until stopped. Disabling clears the start, so a re-enabled
// tween waits its delay again from its current factor.

#include <functional>
#include <string>
#include <vector>

#include "compliance/ui/anti_base_object.h"
#include "compliance/ui/anti_tween_math.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/math/vector3.h"
#include "engine/sched/routine.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class CanvasGroup;
class Image;
class RawImage;
class SpriteRenderer;
}  // namespace engine

class AntiTweener : public AntiBaseObject {
  public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    AntiEaseMethod easeMethod = AntiEaseMethod::linear;
    Style style = Style::Once;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Default();
    bool ignoreTimeScale = true;
    bool useFixedTime = false;
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;
    std::vector<std::function<void()>> finishEvent;

    // The first T on the object whose group is 0 (added when there is none),
    // reset, given the duration and enabled. Null, with "Unable to add <T>"
    // logged, when the component cannot be added.
    template <class T>
    static T* Begin(engine::SceneObject& object, float duration);

    AntiTweener* SetAutoKill(bool value) { mAutoKill = value; return this; }
    AntiTweener* SetEasyType(AntiEaseMethod method) { easeMethod = method; return this; }
    AntiTweener* SetDelay(float seconds) { delay = seconds; return this; }
    AntiTweener* SetLoopType(Style value) { style = value; return this; }
    AntiTweener* SetRecycleAble(bool value) { isRecycleAble = value; return this; }
    AntiTweener* SetOnFinished(std::function<void()> callback);
    void RemoveAllOnFinished() { finishEvent.clear(); }

    void PlayForward() { Internal_Play(true, false); }
    void PlayReverse() { Internal_Play(false, false); }
    void Play(bool forward) { Internal_Play(forward, false); }
    void Play() { Internal_Play(IsForward(), false); }
    void Replay() { Internal_Play(IsForward(), true); }
    void Replay(bool forward) { Internal_Play(forward, true); }
    void Stop() { SetEnabled(false); }
    void Stop(bool resetToBeginning);
    void Active() { SetEnabled(true); }
    void Kill();
    void ResetToBeginning();
    void SetupToBeginning() { SetupTo(0.0f); }
    void SetupToEnd() { SetupTo(1.0f); }
    void SetUpFactor(float factor);
    void Pause() { mPause = true; }
    void UnPause() { mPause = false; }
    void TogglePause() { mPause = !mPause; }
    void TogglePlay();
    void Toggle();
    void Sample(float factor, bool isFinished) { OnUpdate(CalcFactorValue(factor), isFinished); }
    float GetNextFactor();

    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float value);
    float amountPerDelta();
    Direction direction() { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }
    bool IsForward() { return direction() == Direction::Forward; }
    bool IsPause() const { return mPause; }
    bool IsPlaying() const { return !mPause && enabled(); }
    bool IsAutoKill() const { return mAutoKill; }

    // Applies the eased factor to the target.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

  protected:
    virtual void OnResetHandle() {}
    virtual void OnBeKilledHandle() {}

    void OnStart() override;
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    bool IsRecycleable() const { return isRecycleAble && !isSequenced; }
    float CalcFactorValue(float factor) const;

  private:
    void ResetValue();
    void Internal_Play(bool forward, bool resetToBeginning);
    void SetupTo(float factor);
    void DoStep();
    float DeltaTime() const;
    engine::Routine StepAtEndOfFrame();

    bool mStarted = false;
    float mStartTime = 0.0f;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
    bool mAutoKill = false;
    bool mPause = false;
    float mTime = 0.0f;
    bool isSequenced = false;
    bool isRecycleAble = true;
    engine::RoutineHandle stepRoutine_;
};

// The alpha of the object's canvas group, UI image, UI raw image or sprite
// renderer (the first present; red, green and blue stay).
class AntiTweenAlpha : public AntiTweener {
  public:
    static constexpr const char* kTypeName = "AntiTweenAlpha";
    float from = 1.0f;
    float to = 1.0f;

    static AntiTweenAlpha* Begin(engine::SceneObject& object, float duration, float alpha);

    float value();
    void SetValue(float alpha);
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

  protected:
    using AntiTweener::OnUpdate;

  private:
    void Cache();
    bool mCached = false;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::RawImage> mRawImage;
    engine::Ref<engine::SpriteRenderer> mSr;
};

// The object's world position when worldSpace, its local position otherwise;
// unclamped, so back and elastic eases overshoot.
class AntiTweenPosition : public AntiTweener {
  public:
    static constexpr const char* kTypeName = "AntiTweenPosition";
    engine::Vector3 from;
    engine::Vector3 to;
    bool worldSpace = false;

    static AntiTweenPosition* Begin(engine::SceneObject& object, float duration, engine::Vector3 position);
    static AntiTweenPosition* Begin(engine::SceneObject& object, float duration, engine::Vector3 position,
                                    bool worldSpace);

    engine::Vector3 value() const;
    void SetValue(const engine::Vector3& v);
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

  protected:
    using AntiTweener::OnUpdate;
};

template <class T>
T* AntiTweener::Begin(engine::SceneObject& object, float duration) {
    T* comp = object.GetComponent<T>();
    if (comp != nullptr && comp->tweenGroup != 0) {
        comp = nullptr;
        for (T* c : object.GetComponents<T>()) {
            if (c->tweenGroup == 0) {
                comp = c;
                break;
            }
        }
    }
    if (comp == nullptr) {
        comp = object.AddComponent<T>();
        if (comp == nullptr) {
            engine::Log::Error(std::string("Unable to add ") + T::kTypeName, object.name());
            return nullptr;
        }
    }
    comp->ResetValue();
    comp->duration = duration;
    comp->SetEnabled(true);
    return comp;
}
