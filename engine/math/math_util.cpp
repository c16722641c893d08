/*
 * Provides clamping, interpolation, angle and rounding helpers as functions that keep no state.
 * The small ones carry the rest: clamped blends go through Clamp01, angle code wraps a difference
 * with Repeat before choosing the shorter way, and integer conversions end in SaturateToInt.
 * Angles are in degrees.
 */
#include "engine/math/math_util.h"

#include <algorithm>
#include <climits>

namespace engine::math {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: 350 to 10 gives delta 20, so t = 0.5 returns 360, not 0.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero when the range is empty.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently; t = 0.25 gives
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the arrival exact, so callers can compare with ==. A negative
    // maxDelta never passes this test and steps away.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Gives back target as passed in, not current + delta: 350 towards 10 by 50 returns 10, not
    // 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// floor rounds down, so negative t wraps upwards: -1 with length 3 gives -1 + 3 = 2. The clamp
// catches rounding just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    // One full swing is twice the length: t = 3 with length 2 gives 2 - |3 - 2| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
    // The second term keeps the tolerance above zero, so that 0 and 0 pass the strict comparison
    // below.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

int SaturateToInt(float wholeValue) {
    // Must come first: NaN fails both range tests and would reach the cast, which is undefined for
    // it.
    if (std::isnan(wholeValue)) return 0;
    // INT_MAX is not a float; 2^31 is the first value above the range.
    if (wholeValue >= 2147483648.0f) return INT_MAX;
    // -2^31 itself is exact as a float and fits in int, so it goes on to the cast.
    if (wholeValue < -2147483648.0f) return INT_MIN;
    return static_cast<int>(wholeValue);
}

float Round(float value) { return std::nearbyint(value); }
int RoundToInt(float value) { return SaturateToInt(std::nearbyint(value)); }
float Floor(float value) { return std::floor(value); }
int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
float Ceil(float value) { return std::ceil(value); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::math
