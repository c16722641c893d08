#pragma once
// Scalar float helpers shared by the engine and the game.
//
// Notes on edge values:
// - Clamp and Clamp01 return NaN unchanged (no comparison holds for it), so
//   callers that may see NaN guard before clamping.
// - Round and RoundToInt round halves to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2)
//   through std::nearbyint in the default rounding mode.
// - The *ToInt functions saturate at the int range; NaN gives 0.

#include <cmath>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float (a subnormal).
inline constexpr float kEpsilon = 1.401298464e-45f;
inline constexpr float kInfinity = HUGE_VALF;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Lerp between angles in degrees along the shorter way round.
float LerpAngle(float a, float b, float t);
// Where t lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Hermite smoothing of t in [0, 1] between from and to.
float SmoothStep(float from, float to, float t);

// The shortest signed difference between two angles in degrees, in
// (-180, 180].
float DeltaAngle(float current, float target);
// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Steps an angle toward target the shorter way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
// t wrapped into [0, length); float rounding can give length itself for a
// tiny negative t. NaN for length 0.
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

// True when a and b differ by less than a millionth of the larger magnitude
// (or by less than eight times kEpsilon near zero).
bool Approximately(float a, float b);

float Round(float value);
int RoundToInt(float value);
float Floor(float value);
int FloorToInt(float value);
float Ceil(float value);
int CeilToInt(float value);
// 1 for values >= 0 (zero included), -1 otherwise.
float Sign(float value);

// Saturating float -> int conversion of an already whole value; NaN gives 0.
int SaturateToInt(float wholeValue);

}  // namespace engine::math
