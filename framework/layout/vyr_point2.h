/*
 * Carries cell coordinates as floats so they mix freely with engine vectors: a Vector2 or Vector3
 * converts in implicitly, dropping z, and a Vector2 converts out. Arithmetic works per component.
 * Equality and the hash read the raw floats, so two points that truncate to the same cell can
 * still be different keys.
 */
#pragma once
// VyrPoint2: a two-float point whose coordinates are used as integer cell
// indices (IntX and IntY truncate toward zero). Text form "x,y".
#include <cstddef>
#include <functional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace VyrGame {

struct VyrPoint2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr VyrPoint2() = default;
    constexpr VyrPoint2(float x_, float y_) : x(x_), y(y_) {}
    VyrPoint2(engine::Vector2 v) : x(v.x), y(v.y) {}                // NOLINT(google-explicit-constructor)
    VyrPoint2(const engine::Vector3& v) : x(v.x), y(v.y) {}         // NOLINT(google-explicit-constructor)
    operator engine::Vector2() const { return {x, y}; }             // NOLINT(google-explicit-constructor)

    // Values between -1 and 0 also become 0, so floor first when a point may lie left of or above
    // the grid.
    int IntX() const { return static_cast<int>(x); }
    int IntY() const { return static_cast<int>(y); }
    std::string ToString() const;

    friend constexpr VyrPoint2 operator+(VyrPoint2 a, VyrPoint2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr VyrPoint2 operator-(VyrPoint2 a, VyrPoint2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr VyrPoint2 operator*(VyrPoint2 a, VyrPoint2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr VyrPoint2 operator/(VyrPoint2 a, VyrPoint2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr bool operator==(VyrPoint2 a, VyrPoint2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(VyrPoint2 a, VyrPoint2 b) { return !(a == b); }
};

}  // namespace VyrGame

template <>
struct std::hash<VyrGame::VyrPoint2> {
    // Must stay consistent with operator==, since equal points have to hash alike in unordered
    // containers. Shifting hx into the mix makes the result depend on which coordinate is which.
    std::size_t operator()(const VyrGame::VyrPoint2& p) const noexcept {
        const std::size_t hx = std::hash<float>{}(p.x);
        return hx ^ (std::hash<float>{}(p.y) + 0x9e3779b9u + (hx << 6) + (hx >> 2));
    }
};
