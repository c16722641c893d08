/*
 * Answers pointer events with scale tweens, one at a time, each aimed at a multiple of the scale
 * stored on the first frame.
 */
#include "framework/ui/ui_click_effect.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::UIClickEffect, "VyrGame.UIClickEffect") {}

namespace VyrGame {

void UIClickEffect::OnFirstFrame() {
    originScale = transform().localScale();
}

void UIClickEffect::HandlePointerEnter(engine::PointerEventData&) { ScaleTo(1.1f); }
void UIClickEffect::HandlePointerExit(engine::PointerEventData&) { ScaleTo(1.0f); }
void UIClickEffect::HandlePointerDown(engine::PointerEventData&) { ScaleTo(0.9f); }
void UIClickEffect::HandlePointerUp(engine::PointerEventData&) { ScaleTo(1.0f); }

void UIClickEffect::ScaleTo(float factor) {
    if (_tween) _tween->Kill();
    // Scaling originScale rather than the current scale keeps factors from piling up: 0.9 after
    // 1.1 gives 0.9, not 0.99.
    _tween = engine::TweenLocalScale(transform(), originScale * factor, 0.2f);
}

}  // namespace VyrGame
