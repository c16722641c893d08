#pragma once
// Scene tweens: components that animate a value when played (by
// TweenPlayTrigger, the puzzle pop-ups' show and hide tweens, or code).
//
// TweenBase: Play() starts the tween; Play(callback) also adds the callback
// to onCompleteEvent, where it stays, so it runs at the end of every later
// play too (adding it twice runs it twice). At the end the callbacks run,
// then the subclass's OnComplete().
//   TweenAlpha            `target`'s tinted sprites and skeletons (inactive
//                         children included, taken at creation) jump to
//                         `startValue` and fade to `endValue` over
//                         `duration`.
//   TweenScale            `target`'s local scale jumps to `from` and grows to
//                         `to` over `duration`, eased by `curve`; with
//                         `isLoop` it repeats `loopTimes` times by
//                         `loopType`; at the end `OnFinish` is turned on.
//   TweenCameraOrthoSize  the scene camera's size tweens to `value` (or, with
//                         `toDefault`, to the preferred size); at the end
//                         `OnFinish` is turned on. A camera tween started
//                         meanwhile ends this one without its end.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "framework/core/base_object.h"
#include "framework/trigger/trigger_object.h"

namespace engine {
class SkeletonComponent;
class SpriteRenderer;
}  // namespace engine

namespace Brinmor4 {

class TweenBase : public VyrGame::BaseObject {
  public:
    engine::DelegateList<> onCompleteEvent;

    virtual void Play() = 0;
    void Play(engine::Delegate<> onComplete);
    void OnComplete(engine::Delegate<> onComplete);
    void RemoveComleteAction(const engine::Delegate<>& onComplete);
    static void Play(const std::vector<engine::Ref<TweenBase>>& tweens);

  protected:
    void Complete();
    virtual void OnComplete() {}
};

class TweenAlpha : public TweenBase {
  public:
    engine::Ref<engine::SceneObject> target;
    float startValue = 0.0f;
    float endValue = 1.0f;
    float duration = 0.0f;

    using TweenBase::Play;
    void Play() override;
    float progress() const { return _progress; }

  protected:
    void OnAwake() override;
    void OnComplete() override;

  private:
    void SetAlpha(float value);
    float _progress = 0.0f;
    std::vector<engine::Ref<engine::SpriteRenderer>> _renderers;
    std::vector<engine::Ref<engine::SkeletonComponent>> _skeletonRenderers;
};

class TweenScale : public TweenBase {
  public:
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 from{1, 1, 1};
    engine::Vector3 to{1, 1, 1};
    float duration = 0.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::Default();
    bool isLoop = false;
    int loopTimes = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    std::vector<engine::Ref<VyrGame::TriggerObject>> OnFinish;

    using TweenBase::Play;
    void Play() override;

  protected:
    void OnComplete() override;
};

class TweenCameraOrthoSize : public TweenBase {
  public:
    bool toDefault = false;
    float value = 5.0f;
    float duration = 0.0f;
    std::vector<engine::Ref<VyrGame::TriggerObject>> OnFinish;

    using TweenBase::Play;
    void Play() override;

  protected:
    void OnComplete() override;
};

}  // namespace Brinmor4
