/*
 * Plays scene tweens and reports their end along one path. A subclass's Play() sets the start
 * value, hands the work to an engine tween or the camera helper, and lets that call Complete().
 * Complete() runs the added callbacks and then the subclass's own OnComplete(), which settles the
 * alpha or turns on the finish triggers. The end callbacks hold a Ref to the component, so a tween
 * that outlasts it does nothing.
 */
#include "gameplay/scene/scene_tweens.h"

#include <cmath>

#include "engine/core/guarded.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tweens.h"
#include "framework/core/visitor.h"
#include "gameplay/scene/camera_ext.h"

namespace Brinmor4 {

// The callback is added even if Play() gave up for want of a target or camera; it then waits for
// the next play that completes.
void TweenBase::Play(engine::Delegate<> onComplete) {
    Play();
    OnComplete(std::move(onComplete));
}

void TweenBase::OnComplete(engine::Delegate<> onComplete) { onCompleteEvent.Add(std::move(onComplete)); }

void TweenBase::RemoveComleteAction(const engine::Delegate<>& onComplete) { onCompleteEvent.Remove(onComplete); }

void TweenBase::Play(const std::vector<engine::Ref<TweenBase>>& tweens) {
    // Works on a copy, since playing a tween may run code that changes the caller's list, which
    // would invalidate the loop's iterators.
    const auto list = tweens;
    for (const auto& tween : list)
        if (tween) tween->Play();
}

void TweenBase::Complete() {
    engine::RaiseGuarded(onCompleteEvent, "TweenBase.onCompleteEvent");
    // With no argument this is the virtual hook, not the overload that adds a callback. It comes
    // last, so callbacks run before the finish triggers are turned on.
    OnComplete();
}

void TweenAlpha::OnAwake() {
    TweenBase::OnAwake();
    if (!target) return;
    // Collected once, with `true` to include inactive children; renderers added under the target
    // later are not faded.
    for (auto* r : target->GetComponentsInChildren<engine::SpriteRenderer>(true)) _renderers.emplace_back(r);
    for (auto* s : target->GetComponentsInChildren<engine::SkeletonComponent>(true)) _skeletonRenderers.emplace_back(s);
}

void TweenAlpha::SetAlpha(float value) {
    _progress = value;
    for (const auto& r : _renderers) {
        if (!r) continue;
        // The colour is read and written back so that only its alpha changes and the tint stays.
        engine::Color c = r->color();
        c.a = value;
        r->SetColor(c);
    }
    for (const auto& s : _skeletonRenderers)
        if (s && s->skeleton() != nullptr) s->skeleton()->color.a = value;
}

// Each play restarts from `startValue`, whatever alpha the last one left. `_progress` is set
// before the tween is built, because it is passed as the tween's starting value.
void TweenAlpha::Play() {
    _progress = startValue;
    SetAlpha(startValue);
    auto self = engine::Ref<TweenAlpha>(this);
    auto tween = engine::TweenValue(
        _progress, endValue, duration,
        [self](float v) {
            if (self) self->SetAlpha(v);
        },
        engine::TweenTarget(this));
    tween->OnComplete([self] {
        if (self) self->Complete();
    });
}

void TweenAlpha::OnComplete() {
    // Sets the end value only if the last step missed it by more than 0.001: with an `endValue` of
    // 1, 0.99 is corrected and 0.9995 is left.
    if (std::fabs(_progress - endValue) > 0.001f) SetAlpha(endValue);
}

void TweenScale::Play() {
    if (!target) {
        engine::Log::Error("TweenScale: the target is missing");
        return;
    }
    // The jump comes before the tween is created, as the tween is given only its end scale.
    target->transform().SetLocalScale(from);
    auto tween = engine::TweenLocalScale(target->transform(), to, duration);
    tween->SetEase(curve);
    // `loopTimes` and `loopType` have no effect unless `isLoop` is set.
    if (isLoop) tween->SetLoops(loopTimes, loopType);
    tween->OnComplete([self = engine::Ref<TweenScale>(this)] {
        if (self) self->Complete();
    });
}

void TweenScale::OnComplete() { VyrGame::TurnTriggers(OnFinish, true); }

void TweenCameraOrthoSize::Play() {
    // Looked up at every play, so a camera replaced between plays is picked up.
    engine::Camera* camera = VyrGame::Visitor::SceneCamera();
    if (camera == nullptr) {
        engine::Log::Error("TweenCameraOrthoSize: there is no scene camera");
        return;
    }
    auto done = [self = engine::Ref<TweenCameraOrthoSize>(this)] {
        if (self) self->Complete();
    };
    // With `toDefault` set, `value` is ignored and the tween starts from the camera's present
    // size.
    if (toDefault)
        CameraExt::TweenOrthoSizeToDefault(*camera, camera->orthographicSize(), duration, done);
    else
        CameraExt::TweenOrthoSizeTo(*camera, value, duration, done);
}

void TweenCameraOrthoSize::OnComplete() { VyrGame::TurnTriggers(OnFinish, true); }

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::TweenBase, "Brinmor4.TweenBase") { t.Base<VyrGame::BaseObject>(); }
ENGINE_REFLECT(Brinmor4::TweenAlpha, "Brinmor4.TweenAlpha") {
    t.Base<Brinmor4::TweenBase>();
    t.Field("target", &Brinmor4::TweenAlpha::target);
    t.Field("startValue", &Brinmor4::TweenAlpha::startValue);
    t.Field("endValue", &Brinmor4::TweenAlpha::endValue);
    t.Field("duration", &Brinmor4::TweenAlpha::duration);
}
ENGINE_REFLECT(Brinmor4::TweenScale, "Brinmor4.TweenScale") {
    t.Base<Brinmor4::TweenBase>();
    t.Field("target", &Brinmor4::TweenScale::target);
    t.Field("from", &Brinmor4::TweenScale::from);
    t.Field("to", &Brinmor4::TweenScale::to);
    t.Field("duration", &Brinmor4::TweenScale::duration);
    t.Field("curve", &Brinmor4::TweenScale::curve);
    t.Field("isLoop", &Brinmor4::TweenScale::isLoop);
    t.Field("loopTimes", &Brinmor4::TweenScale::loopTimes);
    t.Field("loopType", &Brinmor4::TweenScale::loopType);
    t.Field("OnFinish", &Brinmor4::TweenScale::OnFinish);
}
ENGINE_REFLECT(Brinmor4::TweenCameraOrthoSize, "Brinmor4.TweenCameraOrthoSize") {
    t.Base<Brinmor4::TweenBase>();
    t.Field("toDefault", &Brinmor4::TweenCameraOrthoSize::toDefault);
    t.Field("value", &Brinmor4::TweenCameraOrthoSize::value);
    t.Field("duration", &Brinmor4::TweenCameraOrthoSize::duration);
    t.Field("OnFinish", &Brinmor4::TweenCameraOrthoSize::OnFinish);
}
