/*
 * Runs one alpha fade at a time over a cover layer. The fade requests record the direction, show
 * the layer and store the callback before StartFade replaces the running tween. Every fade that
 * completes goes through EndFade, which hides the layer after a fade out and then calls back.
 */
#include "framework/media/camera_fade.h"

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"

namespace VyrGame {

void CameraFade::OnInitialize() {
    VyrComponent::OnInitialize();
    _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    _image = engine::Ref<engine::Image>(GetComponent<engine::Image>("Image"));
    if (!_canvasGroup) {
        engine::Log::Error("CameraFade: the fade layer has no group alpha component", Asset()->name());
    }
    ShowTarget(false);
}

void CameraFade::FadeIn(float time, CompleteHandle complete) {
    _isShow = true;
    ShowTarget(true);
    // Stored before StartFade, which without a canvas group ends the fade, and calls back, before
    // it returns.
    _completeHandle = std::move(complete);
    StartFade(1.0f, time);
}

void CameraFade::FadeOut(float time, CompleteHandle complete) {
    _isShow = false;
    ShowTarget(true);
    _completeHandle = std::move(complete);
    StartFade(0.0f, time);
}

void CameraFade::AlphaFadeOut(float time, CompleteHandle complete) {
    if (_canvasGroup) {
        if (_tween) _tween->Kill();
        _canvasGroup->SetAlpha(1.0f);
    }
    FadeOut(time, std::move(complete));
}

void CameraFade::SetColor(const engine::Color& color) {
    if (_isBusy) return;
    if (_image) _image->SetColor(color);
}

void CameraFade::StopEffect() {
    if (!_isBusy) return;
    _isBusy = false;
    if (_tween) _tween->Kill();
    _tween.reset();
}

void CameraFade::ShowTarget(bool show) {
    SetActive(show);
}

void CameraFade::StartFade(float target, float time) {
    _isBusy = true;
    if (_tween) _tween->Kill();
    _tween.reset();
    if (!_canvasGroup) {
        EndFade();
        return;
    }
    // Also ends tweens on the group that _tween does not track, so two cannot drive the alpha
    // together.
    engine::KillTweens(_canvasGroup);
    _tween = engine::TweenAlpha(*_canvasGroup, target, time);
    // The completion belongs to this tween only: a later fade kills it, and a
    // killed tween runs no completion.
    std::weak_ptr<VyrLogic> weak = weak_from_this();
    // The weak pointer avoids an ownership cycle, as this object holds the tween and the tween
    // holds the callback.
    _tween->OnComplete([weak] {
        if (auto self = std::static_pointer_cast<CameraFade>(weak.lock())) self->EndFade();
    });
}

void CameraFade::EndFade() {
    // The state is cleared before the callback runs; clearing it afterwards would wipe out a fade
    // the callback had just started.
    _isBusy = false;
    _tween.reset();
    if (!_isShow) ShowTarget(false);
    // A copy: the callback may start the next fade, which replaces the stored one.
    CompleteHandle complete = _completeHandle;
    if (complete) complete();
}

}  // namespace VyrGame
