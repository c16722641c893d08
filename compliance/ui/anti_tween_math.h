#pragma once
// The compliance layer's easing functions: the 32 members of AntiEaseMethod
// (Penner's equations; start, end, value from 0 to 1) and interpolation.

#include <functional>

enum class AntiEaseMethod {
    easeInQuad = 0, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc, linear, spring, easeInBounce, easeOutBounce, easeInOutBounce,
    easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic, easeInOutElastic,
};

class AntiTweenMath {
  public:
    using EasingFunction = std::function<float(float start, float end, float value)>;
    // The member's function; a value outside the 32 members gives linear.
    static EasingFunction GetEasingFunction(AntiEaseMethod method);
    static float Evaluate(AntiEaseMethod method, float start, float end, float value);
    // to × factor + from × (1 − factor), unclamped.
    static float GetValueFromFactor(float from, float to, float factor) { return to * factor + from * (1.0f - factor); }
    // Angles in degrees along the shorter arc.
    static float clerp(float start, float end, float value);
    static float punch(float amplitude, float value);
};
