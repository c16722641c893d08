/*
 * Defines two plain colour value types and the arithmetic on them. Float colours are meant for
 * calculation: the operators treat alpha like the other channels and never clamp, so sums and
 * extrapolated blends may pass 1. The 8-bit type is for compact storage, and going to it is
 * explicit because range and precision are lost there. Going back with ToColor and converting
 * again returns the same bytes.
 */
#pragma once
// Colours: Color with float channels (usually 0..1) and Color8 with 8-bit
// channels. Color equality is approximate: the squared distance of the four
// channels below 1e-10, like the vectors.

#include <cstdint>
#include <string>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default Color is fully transparent, the same as clear(), whereas the constructor with
    // three channels gives alpha 1.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Times 255, the green and blue channels are 235 and 4, so this yellow is slightly warmer than
    // pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Indices 0, 1 and 2 select r, g and b; any other value selects a, with no range check.
    float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }

    // Luma of the colour (Rec. 601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Largest of r, g and b; alpha is left out.
    float maxColorComponent() const;
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Channel-wise, t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // With t outside [0, 1] the result runs past the end colours, for example 0 to 1 at t = 2
    // gives 2.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    std::string ToString() const;  // "RGBA(1.000, 0.500, 0.000, 1.000)"
};

// Alpha takes part too: adding two opaque colours gives alpha 2, and multiplying by 0.5 also
// halves the opacity. Use WithAlpha afterwards to keep a chosen alpha.
inline constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
inline constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline constexpr Color operator*(float s, const Color& x) { return x * s; }
inline constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Because of the tolerance, x == y and y == z do not imply x == z, so this equality does not suit
// hash keys.
bool operator==(const Color& x, const Color& y);
inline bool operator!=(const Color& x, const Color& y) { return !(x == y); }

struct Color8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color8() = default;
    constexpr Color8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], times 255, rounded half to even.
    explicit Color8(const Color& c);

    // Channels divided by 255.
    Color ToColor() const;

    // Clamps t to [0, 1] and drops the fraction of each channel rather than rounding it.
    static Color8 Lerp(const Color8& a, const Color8& b, float t);

    // Exact comparison of the four bytes, with no tolerance as in Color.
    bool operator==(const Color8&) const = default;
};

}  // namespace engine
