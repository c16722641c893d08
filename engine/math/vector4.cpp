#include "engine/math/vector4.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
std::string Fixed2(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}
}  // namespace

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    float m = magnitude();
    if (m > 1e-5f) return *this / m;
    return zero();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

std::string Vector4::ToString() const {
    return "(" + Fixed2(x) + ", " + Fixed2(y) + ", " + Fixed2(z) + ", " + Fixed2(w) + ")";
}

bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
