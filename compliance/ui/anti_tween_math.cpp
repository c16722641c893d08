/*
 * Turns a progress v into a value on a chosen curve between start and end. Evaluate computes the
 * polynomial, sine, exponential, circular, spring and back curves in place and passes the bounce
 * and elastic ones to the helpers above it. GetEasingFunction wraps Evaluate in a callable with
 * the method already bound, so a caller can hold a curve as a value. The angle and punch functions
 * stand apart from that path. No state is kept between calls, so the same arguments give the same
 * result.
 */
#include "compliance/ui/anti_tween_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

float BounceOut(float start, float end, float v) {
    // From here on end holds the distance, not the target.
    end -= start;
    if (v < 1.0f / 2.75f) return end * (7.5625f * v * v) + start;
    if (v < 2.0f / 2.75f) {
        v -= 1.5f / 2.75f;
        return end * (7.5625f * v * v + 0.75f) + start;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return end * (7.5625f * v * v + 0.9375f) + start;
    }
    v -= 2.625f / 2.75f;
    return end * (7.5625f * v * v + 0.984375f) + start;
}

// Plays BounceOut backwards and measures from the far end. From 0 to 1 at v = 0.5 this is 1 -
// 0.7656 = 0.2344.
float BounceIn(float start, float end, float v) {
    end -= start;
    return end - BounceOut(0.0f, end, 1.0f - v) + start;
}

// A sine of period p = 0.3 under an envelope that grows or shrinks by 2^10 over the run. The shift
// s is a quarter period, so the sine is -1 where the envelope is 1, which cancels the change term
// exactly. A kind other than 0 or 1 takes the in-out path.
float Elastic(float start, float end, float v, int kind) {  // 0 in, 1 out, 2 in-out
    const float change = end - start;
    const float p = 0.3f, s = p / 4.0f, a = change;
    // The ends are returned directly because the formula misses one of them: kind 1 at v = 1 would
    // be off by change × 2^-10 × 0.5, about 0.0005 of the distance.
    if (v == 0.0f) return start;
    if (v == 1.0f) return end;
    const float w = 2.0f * kPi / p;
    if (kind == 0) {
        v -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * v) * std::sin((v - s) * w)) + start;
    }
    if (kind == 1) return a * std::pow(2.0f, -10.0f * v) * std::sin((v - s) * w) + change + start;
    // The two halves meet at v = 0.5, where the second formula gives -0.5 × change + change, the
    // midpoint.
    v *= 2.0f;
    if (v < 1.0f) {
        v -= 1.0f;
        return -0.5f * (a * std::pow(2.0f, 10.0f * v) * std::sin((v - s) * w)) + start;
    }
    v -= 1.0f;
    return a * std::pow(2.0f, -10.0f * v) * std::sin((v - s) * w) * 0.5f + change + start;
}

}  // namespace

// Expects v within 0 to 1. Only linear, spring and the final fallback clamp it; the circular eases
// take the root of 1 - v², so for example easeInCirc at v = 1.1 gives NaN.
float AntiTweenMath::Evaluate(AntiEaseMethod method, float start, float end, float v) {
    const float c = end - start;
    using M = AntiEaseMethod;
    switch (method) {
        case M::easeInQuad: return c * v * v + start;
        case M::easeOutQuad: return -c * v * (v - 2.0f) + start;
        case M::easeInOutQuad:
            // The in-out cases double v so each half runs over its own unit range, then shift it
            // for the second half. Example: v = 0.75 becomes 1.5, then 0.5, and the result is
            // start + 0.875 × c.
            v *= 2.0f;
            if (v < 1.0f) return c / 2.0f * v * v + start;
            v -= 1.0f;
            return -c / 2.0f * (v * (v - 2.0f) - 1.0f) + start;
        case M::easeInCubic: return c * v * v * v + start;
        case M::easeOutCubic: v -= 1.0f; return c * (v * v * v + 1.0f) + start;
        case M::easeInOutCubic:
            v *= 2.0f;
            if (v < 1.0f) return c / 2.0f * v * v * v + start;
            // The shift is 2 here, not 1, so v runs from -1 to 0 and the cube rises to 0 at the
            // end. At v = 0.75 it is -0.5, giving c / 2 × 1.875 = 0.9375 × c.
            v -= 2.0f;
            return c / 2.0f * (v * v * v + 2.0f) + start;
        case M::easeInQuart: return c * v * v * v * v + start;
        case M::easeOutQuart: v -= 1.0f; return -c * (v * v * v * v - 1.0f) + start;
        case M::easeInOutQuart:
            v *= 2.0f;
            if (v < 1.0f) return c / 2.0f * v * v * v * v + start;
            v -= 2.0f;
            return -c / 2.0f * (v * v * v * v - 2.0f) + start;
        case M::easeInQuint: return c * v * v * v * v * v + start;
        case M::easeOutQuint: v -= 1.0f; return c * (v * v * v * v * v + 1.0f) + start;
        case M::easeInOutQuint:
            v *= 2.0f;
            if (v < 1.0f) return c / 2.0f * v * v * v * v * v + start;
            v -= 2.0f;
            return c / 2.0f * (v * v * v * v * v + 2.0f) + start;
        case M::easeInSine: return -c * std::cos(v * (kPi / 2.0f)) + c + start;
        case M::easeOutSine: return c * std::sin(v * (kPi / 2.0f)) + start;
        case M::easeInOutSine: return -c / 2.0f * (std::cos(kPi * v) - 1.0f) + start;
        // The exponential eases do not reach both ends exactly: this one starts at start + c /
        // 1024, easeOutExpo stops c / 1024 short, and the in-out form is off by c / 2048 at each
        // end.
        case M::easeInExpo: return c * std::pow(2.0f, 10.0f * (v - 1.0f)) + start;
        case M::easeOutExpo: return c * (-std::pow(2.0f, -10.0f * v) + 1.0f) + start;
        case M::easeInOutExpo:
            v *= 2.0f;
            if (v < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (v - 1.0f)) + start;
            v -= 1.0f;
            return c / 2.0f * (-std::pow(2.0f, -10.0f * v) + 2.0f) + start;
        case M::easeInCirc: return -c * (std::sqrt(1.0f - v * v) - 1.0f) + start;
        case M::easeOutCirc: v -= 1.0f; return c * std::sqrt(1.0f - v * v) + start;
        case M::easeInOutCirc:
            v *= 2.0f;
            if (v < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - v * v) - 1.0f) + start;
            v -= 2.0f;
            return c / 2.0f * (std::sqrt(1.0f - v * v) + 1.0f) + start;
        case M::linear: return start + c * std::clamp(v, 0.0f, 1.0f);
        case M::spring: {
            // The clamp also keeps 1 - v from going negative, since a negative base with the power
            // 2.2 would give NaN.
            v = std::clamp(v, 0.0f, 1.0f);
            const float s = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                            (1.0f + 1.2f * (1.0f - v));
            return start + c * s;
        }
        case M::easeInBounce: return BounceIn(start, end, v);
        case M::easeOutBounce: return BounceOut(start, end, v);
        case M::easeInOutBounce:
            // Each half is a full bounce over the distance c from zero, scaled by 0.5; start is
            // added afterwards so that it is not halved too.
            if (v < 0.5f) return BounceIn(0.0f, c, v * 2.0f) * 0.5f + start;
            return BounceOut(0.0f, c, v * 2.0f - 1.0f) * 0.5f + c * 0.5f + start;
        case M::easeInBack: {
            const float s = 1.70158f;
            // The bracket is negative for small v, so the value first backs away from the target:
            // at v = 0.5 it is about start - 0.088 × c.
            return c * v * v * ((s + 1.0f) * v - s) + start;
        }
        case M::easeOutBack: {
            const float s = 1.70158f;
            v -= 1.0f;
            // The mirror of easeInBack: it passes the target and comes back. At v = 0.6 the result
            // is about start + 1.099 × c.
            return c * (v * v * ((s + 1.0f) * v + s) + 1.0f) + start;
        }
        case M::easeInOutBack: {
            const float s = 1.70158f * 1.525f;
            v *= 2.0f;
            if (v < 1.0f) return c / 2.0f * (v * v * ((s + 1.0f) * v - s)) + start;
            v -= 2.0f;
            return c / 2.0f * (v * v * ((s + 1.0f) * v + s) + 2.0f) + start;
        }
        case M::easeInElastic: return Elastic(start, end, v, 0);
        case M::easeOutElastic: return Elastic(start, end, v, 1);
        case M::easeInOutElastic: return Elastic(start, end, v, 2);
    }
    // Reached by a method value outside the enum that was passed in directly; it behaves like
    // linear.
    return start + c * std::clamp(v, 0.0f, 1.0f);
}

AntiTweenMath::EasingFunction AntiTweenMath::GetEasingFunction(AntiEaseMethod method) {
    const int m = static_cast<int>(method);
    // 31 is the value of easeInOutElastic, the last member, so this bound has to grow with the
    // enum.
    if (m < 0 || m > 31) method = AntiEaseMethod::linear;
    // The method is captured by value, so the callable depends on nothing that could go out of
    // scope.
    return [method](float start, float end, float value) { return Evaluate(method, start, end, value); };
}

// Corrects by one full turn when the direct way is longer than 180 degrees. The result is not
// wrapped back: 350 to 10 at 0.5 gives 350 + 20 × 0.5 = 360, and 10 to 350 at 1 gives -10.
float AntiTweenMath::clerp(float start, float end, float value) {
    const float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * value;
    if (d > 180.0f) return start - (360.0f - end + start) * value;
    return start + d * value;
}

// A decaying swing around zero with period 0.3; for amplitude 1 it is about 0.59 at value 0.075.
// The check makes the end exactly 0, where the formula would still leave a little under a
// thousandth of the amplitude.
float AntiTweenMath::punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * (2.0f * kPi) / 0.3f);
}
