/*
 * Supplies the Vector4 operations that need a square root, clamping or text, on top of the
 * header's inline arithmetic.
 */
#include "engine/math/vector4.h"

#include <algorithm>
#include <cmath>

#include "engine/json/number_text.h"

namespace engine {

namespace {}  // namespace

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    float m = magnitude();
    // A length at or below the threshold, or NaN, yields zero instead of a division by almost
    // nothing.
    if (m > 1e-5f) return *this / m;
    return zero();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

std::string Vector4::ToString() const {
    // Appended piece by piece, as Vector2::ToString (-Wrestrict at -O3).
    std::string out = "(";
    // Only w has no separator after it.
    for (const float v : {x, y, z}) {
        out += json::FloatToFixedText(v, 2);
        out += ", ";
    }
    out += json::FloatToFixedText(w, 2);
    out += ")";
    return out;
}

bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
