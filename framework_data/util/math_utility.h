#pragma once
// MathUtility: small numeric helpers: guards for negative integers, float
// comparisons with a tolerance, signs, and component-wise operations on
// vectors of two, three and four floats. Each vector operation applies the
// same rule to every component. Nothing here logs or keeps state.

#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace VyrGame {

// The vector types the component-wise operations take.
template <class V>
concept MathVector =
    std::same_as<V, engine::Vector2> || std::same_as<V, engine::Vector3> || std::same_as<V, engine::Vector4>;

class MathUtility {
  public:
    MathUtility() = delete;

    // fallback when i is negative, else i.
    static int NegativeFallback(int i, int fallback);
    // i when it has a value of 0 or more, else no value.
    static std::optional<int> NegativeNull(std::optional<int> i);

    // a < b, or a and b approximately equal (their difference below the
    // larger of a millionth of the larger magnitude and 8 times the smallest
    // positive float).
    static bool LessThanOrApproximately(float a, float b);
    static bool GreaterThanOrApproximately(float a, float b);

    // 0 for 0, else -1 or 1 by the sign (NaN stays NaN).
    static float Normalized(float input);
    static int Normalized(int input);

    static engine::Vector2 Abs(engine::Vector2 v);
    static engine::Vector3 Abs(const engine::Vector3& v);
    static engine::Vector4 Abs(const engine::Vector4& v);

    static engine::Vector2 Multiply(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector3 Multiply(const engine::Vector3& a, const engine::Vector3& b);
    static engine::Vector4 Multiply(const engine::Vector4& a, const engine::Vector4& b);

    // A zero divisor gives an infinity or NaN in that component.
    static engine::Vector2 Divide(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector3 Divide(const engine::Vector3& a, const engine::Vector3& b);
    static engine::Vector4 Divide(const engine::Vector4& a, const engine::Vector4& b);

    // The remainder of a / b with the sign of a.
    static engine::Vector2 Modulo(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector3 Modulo(const engine::Vector3& a, const engine::Vector3& b);
    static engine::Vector4 Modulo(const engine::Vector4& a, const engine::Vector4& b);

    static engine::Vector2 Floor(engine::Vector2 v);
    static engine::Vector3 Floor(const engine::Vector3& v);
    static engine::Vector4 Floor(const engine::Vector4& v);
    static engine::Vector2 Ceil(engine::Vector2 v);
    static engine::Vector3 Ceil(const engine::Vector3& v);
    static engine::Vector4 Ceil(const engine::Vector4& v);
    // Nearest integer, halves to even (-0.5 gives negative zero).
    static engine::Vector2 Round(engine::Vector2 v);
    static engine::Vector3 Round(const engine::Vector3& v);
    static engine::Vector4 Round(const engine::Vector4& v);

    // Component-wise smallest / largest over all elements; the zero vector
    // when there are none. Arrays and vectors go through the span forms; any
    // other sequence of vectors through the range forms.
    static engine::Vector2 Min(std::span<const engine::Vector2> values);
    static engine::Vector3 Min(std::span<const engine::Vector3> values);
    static engine::Vector4 Min(std::span<const engine::Vector4> values);
    static engine::Vector2 Max(std::span<const engine::Vector2> values);
    static engine::Vector3 Max(std::span<const engine::Vector3> values);
    static engine::Vector4 Max(std::span<const engine::Vector4> values);

    template <std::ranges::input_range R>
        requires MathVector<std::ranges::range_value_t<R>> && (!std::ranges::contiguous_range<R>)
    static std::ranges::range_value_t<R> Min(const R& values) {
        return Extreme(values, true);
    }
    template <std::ranges::input_range R>
        requires MathVector<std::ranges::range_value_t<R>> && (!std::ranges::contiguous_range<R>)
    static std::ranges::range_value_t<R> Max(const R& values) {
        return Extreme(values, false);
    }

    // (a . b) times the unit vector of b; the unit vector is zero when b is
    // 1e-5 long or shorter. This is the projection of a onto b scaled by b's
    // length (the projection itself only for a unit b).
    static engine::Vector2 Project(engine::Vector2 a, engine::Vector2 b);

  private:
    template <class V>
    static constexpr int Size() {
        if constexpr (std::same_as<V, engine::Vector2>) return 2;
        else if constexpr (std::same_as<V, engine::Vector3>) return 3;
        else return 4;
    }

    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> Extreme(const R& values, bool smallest) {
        using V = std::ranges::range_value_t<R>;
        V out{};
        bool first = true;
        for (const V& v : values) {
            for (int i = 0; i < Size<V>(); ++i) {
                if (first || (smallest ? v[i] < out[i] : v[i] > out[i])) out[i] = v[i];
            }
            first = false;
        }
        return out;
    }
};

}  // namespace VyrGame
