/*
 * Provides lengths, blending, stepping and angles for plane vectors. Comparisons of length are
 * made on squares where possible, so a square root is taken only when a direction or a true length
 * is needed. Near-zero vectors are caught before a division in normalising and in measuring
 * angles.
 */
#include "engine/math/vector2.h"

#include <algorithm>
#include <cmath>

#include "engine/json/number_text.h"
#include "engine/math/vector3.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
// A squared distance, so two vectors are equal when less than 1e-5 apart.
constexpr float kEqualEpsilonSq = 1e-10f;

}  // namespace

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::magnitude() const {
    return std::sqrt(x * x + y * y);
}

Vector2 Vector2::normalized() const {
    float m = magnitude();
    if (m > kNormalizeEpsilon) return {x / m, y / m};
    return zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    // Squaring loses the sign, so a negative maxDelta is kept out of the reach test; it steps away
    // from the target. The zero test also prevents a division by zero below.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float m = std::sqrt(sq);
    return current + d / m * maxDelta;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector2 Vector2::Reflect(Vector2 dir, Vector2 normal) {
    // The normal must have unit length. For dir (1, -1) and normal (0, 1) the dot product is -1
    // and the result is (1, 1).
    return dir - 2.0f * Dot(dir, normal) * normal;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float a = Angle(from, to);
    float cross = from.x * to.y - from.y * to.x;
    // Exactly opposite vectors have a zero cross product here and give +180.
    return cross < 0.0f ? -a : a;
}

std::string Vector2::ToString() const {
    // Appended piece by piece: GCC 12 at -O3 takes "(" + text for an
    // overlapping copy (-Wrestrict) when it is written as one expression.
    std::string out = "(";
    out += json::FloatToFixedText(x, 2);
    out += ", ";
    out += json::FloatToFixedText(y, 2);
    out += ")";
    return out;
}

bool operator==(Vector2 a, Vector2 b) {
    // Closeness does not chain: a can equal b and b equal c while a and c differ.
    return (a - b).sqrMagnitude() < kEqualEpsilonSq;
}

}  // namespace engine
