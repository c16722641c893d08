#pragma once
// Tween shortcuts for sprite renderers; the target is the renderer.

#include <memory>

#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {

class SpriteRenderer;

std::shared_ptr<ValueTween<Color>> TweenColor(SpriteRenderer& sprite, const Color& to, float duration);
// The alpha only; red, green and blue are left as they are each frame.
std::shared_ptr<ValueTween<float>> TweenAlpha(SpriteRenderer& sprite, float to, float duration);

}  // namespace engine
