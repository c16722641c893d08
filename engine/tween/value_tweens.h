#pragma once
// Tween shortcuts for plain values (see tween.h for TweenTo over any getter
// and setter).

#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine {

// A float from `from` to `to` over `duration`, each step handed to the setter.
std::shared_ptr<ValueTween<float>> TweenValue(float from, float to, float duration,
                                              std::function<void(float)> setter, TweenTarget target = {});

// A timer: a tween of nothing from 0 to 1 over `duration` with a linear ease
// (value() reads the progress). Use its OnComplete, or await it.
std::shared_ptr<ValueTween<float>> TweenTimer(float duration, TweenTarget target = {});

}  // namespace engine
