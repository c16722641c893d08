/*
 * Builds plain value tweens on TweenTo, with the start value captured in the getter and the timer
 * made as a TweenValue without a setter.
 */
#include "engine/tween/value_tweens.h"

namespace engine {

std::shared_ptr<ValueTween<float>> TweenValue(float from, float to, float duration,
                                              std::function<void(float)> setter, TweenTarget target) {
    // Calling an empty std::function throws, so the null setter that TweenTimer passes becomes a
    // no-op.
    if (!setter) setter = [](float) {};
    return TweenTo<float>([from] { return from; }, [s = std::move(setter)](const float& v) { s(v); }, to,
                          duration, std::move(target));
}

std::shared_ptr<ValueTween<float>> TweenTimer(float duration, TweenTarget target) {
    auto t = TweenValue(0.0f, 1.0f, duration, nullptr, std::move(target));
    t->SetEase(Ease::Linear);
    return t;
}

}  // namespace engine
