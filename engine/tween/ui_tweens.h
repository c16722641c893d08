#pragma once
// Tween shortcuts for the UI toolkit; the target is the tweened component
// (group, graphic or rect transform).

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Group alpha (a fade of the whole subtree).
std::shared_ptr<ValueTween<float>> TweenAlpha(CanvasGroup& group, float to, float duration);

std::shared_ptr<ValueTween<Color>> TweenColor(Graphic& graphic, const Color& to, float duration);
// The alpha only; red, green and blue are left as they are each frame.
std::shared_ptr<ValueTween<float>> TweenAlpha(Graphic& graphic, float to, float duration);

std::shared_ptr<ValueTween<Vector2>> TweenAnchoredPosition(RectTransform& rect, const Vector2& to,
                                                           float duration);
// Anchored y only; x is left as it is each frame.
std::shared_ptr<ValueTween<float>> TweenAnchoredPositionY(RectTransform& rect, float to, float duration);

}  // namespace engine
