#pragma once
// The full-screen cover on the top layer (Visitor::CameraFade): a logic
// object over a template with a group alpha component and a child "Image".
// FadeIn covers (towards alpha 1), FadeOut uncovers (towards alpha 0) and
// hides the layer at its end. A new fade kills the running one without
// completing it and replaces the stored completion, so only the last
// request's callback runs ("the last request wins"); the new fade starts
// from the current alpha. The callback stays stored after it ran, until
// the next fade replaces it. Fades use the tween module's default ease.
//
// A layer without a group alpha component is logged at binding; its fades
// then end at once (hiding and completing as usual) so nobody waits for
// ever.

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class CameraFade : public VyrComponent {
  public:
    using CompleteHandle = std::function<void()>;

    bool IsShow() const { return _isShow; }
    bool IsBusy() const { return _isBusy; }

    void FadeIn(float time) { FadeIn(time, nullptr); }
    void FadeIn(float time, CompleteHandle complete);
    void FadeOut(float time) { FadeOut(time, nullptr); }
    void FadeOut(float time, CompleteHandle complete);
    // Full cover at once, then FadeOut.
    void AlphaFadeOut(float time, CompleteHandle complete);
    // The image's colour; ignored while a fade runs.
    void SetColor(const engine::Color& color);
    // Stops a running fade where it is: no callback, alpha and activation
    // stay.
    void StopEffect();
    // Shows or hides the layer.
    void ShowTarget(bool show);

  protected:
    void OnInitialize() override;

  private:
    void StartFade(float target, float time);
    void EndFade();

    CompleteHandle _completeHandle;
    bool _isShow = false;
    bool _isBusy = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _image;
    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace VyrGame
