/*
 * Supplies getter and setter pairs that let the generic property tween animate a sprite's colour
 * or only its alpha.
 */
#include "engine/tween/sprite_tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tween.h"

namespace engine {

std::shared_ptr<ValueTween<Color>> TweenColor(SpriteRenderer& sprite, const Color& to, float duration) {
    return TweenProperty<Color>(
        sprite, to, duration, [](SpriteRenderer& s) { return s.color(); },
        [](SpriteRenderer& s, const Color& c) { s.SetColor(c); });
}

std::shared_ptr<ValueTween<float>> TweenAlpha(SpriteRenderer& sprite, float to, float duration) {
    // The setter rereads the current colour on each write, so changes made to red, green and blue
    // during the tween survive.
    return TweenProperty<float>(
        sprite, to, duration, [](SpriteRenderer& s) { return s.color().a; },
        [](SpriteRenderer& s, const float& a) { s.SetColor(s.color().WithAlpha(a)); });
}

}  // namespace engine
