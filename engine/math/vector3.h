/*
 * Defines a value type of three floats. Component-wise arithmetic is inline, while helpers that
 * need roots, trigonometry or text are only declared here. Related operations lean on one another:
 * Normalize stores the result of normalized, compound operators assign the result of the binary
 * ones, and != negates ==. A change to one of those base operations therefore reaches its partner
 * too.
 */
#pragma once
// Three-component float vector: world positions, scales and directions.
// Equality is approximate (squared distance below 1e-10); Normalize gives
// zero below a magnitude of 1e-5.

#include <string>

namespace engine {

// A forward declaration is enough, since Vector2 appears here only as a reference parameter.
struct Vector2;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Leaving out z puts the point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // z = 0.
    Vector3(const Vector2& v);  // NOLINT(google-explicit-constructor)

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Any index other than 0 or 1 selects z, so callers keep i within 0 to 2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const;
    // Skips the square root, so compare it with a squared length: (3, 4, 0) gives 25, which
    // matches a radius of 5 as 5 * 5.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }

    // When b has unit length this is the signed distance of a along b: (3, 4, 0) with up() gives
    // 4.
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    // t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& dir, const Vector3& normal);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to);
    // Signed angle in degrees around axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

    std::string ToString() const;  // "(x, y, z)" with two decimals
};

inline constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
inline constexpr Vector3 operator*(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline constexpr Vector3 operator*(float s, const Vector3& a) {
    return {a.x * s, a.y * s, a.z * s};
}
// Each component is divided by s unchecked, so s must be non-zero for a finite result.
inline constexpr Vector3 operator/(const Vector3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
// The full sum is built before the assignment, so a += a reads unmodified components.
inline Vector3& operator+=(Vector3& a, const Vector3& b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, const Vector3& b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float s) {
    return a = a * s;
}
inline Vector3& operator/=(Vector3& a, float s) {
    return a = a / s;
}
// Being approximate, this is not transitive: x values 0, 0.8e-5 and 1.6e-5 match their neighbours,
// but the first and last differ.
bool operator==(const Vector3& a, const Vector3& b);
inline bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

}  // namespace engine
