/*
 * Provides the spatial counterpart of the plane vector operations, with products, projections and
 * angles about an axis. Several results are built from others: clamped blending calls the
 * unclamped form, plane projection subtracts the projection on the normal, and the signed angle
 * adds a sign to the unsigned one. Division by a near-zero length is avoided by returning zero
 * where a direction is needed.
 */
#include "engine/math/vector3.h"

#include <algorithm>
#include <cmath>

#include "engine/json/number_text.h"
#include "engine/math/vector2.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kEqualEpsilonSq = 1e-10f;

}  // namespace

// Places the plane vector at z = 0.
Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

float Vector3::magnitude() const {
    return std::sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    if (m > kNormalizeEpsilon) return *this / m;
    return zero();
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    // The order of the operands matters, as swapping them negates the result. (1,0,0) with (0,1,0)
    // gives (0,0,1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // The first test covers a zero distance even when maxDelta is negative, which would otherwise
    // divide by zero below.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Scales to unit length first and then to maxLength, so the direction is kept.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) on (2,0,0)
    // gives 6 / 4 = 1.5, hence (3,0,0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A near-zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& dir, const Vector3& normal) {
    // Unlike Project, this does not divide by the normal's length, so the normal must be a unit
    // vector.
    return dir - 2.0f * Dot(dir, normal) * normal;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // An angle with a near-zero vector has no meaning and is reported as 0.
    if (denom < 1e-15f) return 0.0f;
    float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The axis picks the side from which the turn is judged, so reversing it flips the sign. An
    // axis at right angles to the cross product leaves the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

std::string Vector3::ToString() const {
    // Appended piece by piece, as Vector2::ToString (-Wrestrict at -O3).
    std::string out = "(";
    out += json::FloatToFixedText(x, 2);
    out += ", ";
    out += json::FloatToFixedText(y, 2);
    out += ", ";
    out += json::FloatToFixedText(z, 2);
    out += ")";
    return out;
}

bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < kEqualEpsilonSq;
}

}  // namespace engine
