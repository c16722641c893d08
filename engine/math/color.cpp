/*
 * Implements the colour operations that need clamping, text formatting or a tolerance. Float
 * colours may leave the 0 to 1 range during arithmetic, and the clamp happens on conversion to
 * bytes.
 */
#include "engine/math/color.h"

#include <algorithm>

#include "engine/json/number_text.h"
#include "engine/math/math_util.h"

namespace engine {

namespace {

// Halves go to the even byte, so 0.5 gives 127.5 and then 128. A NaN channel passes through
// Clamp01 unchanged and becomes 0 in RoundToInt.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(math::RoundToInt(math::Clamp01(channel) * 255.0f) & 0xFF);
}

}  // namespace

float Color::maxColorComponent() const { return std::max({r, g, b}); }

Color Color::Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, math::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::string Color::ToString() const {
    return "RGBA(" + json::FloatToFixedText(r, 3) + ", " + json::FloatToFixedText(g, 3) + ", " +
           json::FloatToFixedText(b, 3) + ", " + json::FloatToFixedText(a, 3) + ")";
}

// Compares one summed error, not each channel by itself, and a NaN channel makes the result false.
bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

Color8::Color8(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Color8 Color8::Lerp(const Color8& x, const Color8& y, float t) {
    t = math::Clamp01(t);
    const auto mix = [t](std::uint8_t p, std::uint8_t q) {
        // q - p is computed as int, so a falling channel gives a negative step instead of
        // wrapping. The cast truncates, unlike ToByte: 0 to 255 at 0.5 is 127.5 and gives 127.
        return static_cast<std::uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace engine
