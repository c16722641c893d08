/*
 * Provides small numeric helpers for scalars and for vectors of two to four floats. Most vector
 * methods work component by component: each passes one of the scalar functions below to Each or
 * Each2, so the three vector sizes share one loop. Min and Max hand their values to Extreme and
 * differ only in the flag.
 */
#include "framework_data/util/math_utility.h"

#include <cmath>

#include "engine/math/math_util.h"

namespace VyrGame {

namespace {

// Takes the component count from the size, so V must consist of nothing but floats that its index
// operator reaches in order. A Vector3 of 12 bytes gives 3 rounds; an extra member or padding
// would make the loop run past the components.
template <class V, class F>
V Each(const V& v, F f) {
    V out = v;
    for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i) out[i] = f(v[i]);
    return out;
}

template <class V, class F>
V Each2(const V& a, const V& b, F f) {
    // The copy of a only provides an object of type V; each component is overwritten.
    V out = a;
    for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i) out[i] = f(a[i], b[i]);
    return out;
}

// The standard functions are overloaded, so their bare names could not be deduced as F. Each of
// these wrappers has a single signature.
float AbsF(float x) { return std::fabs(x); }
float MulF(float a, float b) { return a * b; }
// Float division: a zero component in b gives infinity or NaN in that component and leaves the
// others usable.
float DivF(float a, float b) { return a / b; }
// fmod keeps the sign of a, so -1 by 4 gives -1, where MathEx::LoopIndex gives 3.
float ModF(float a, float b) { return std::fmod(a, b); }
float FloorF(float x) { return std::floor(x); }
float CeilF(float x) { return std::ceil(x); }
// Follows the current rounding mode, by default halves to even: 2.5 becomes 2 and 3.5 becomes 4.
float RoundF(float x) { return std::nearbyint(x); }

}  // namespace

int MathUtility::NegativeFallback(int i, int fallback) {
    // Zero is not negative and is returned as it is.
    return i < 0 ? fallback : i;
}

std::optional<int> MathUtility::NegativeNull(std::optional<int> i) {
    // Checks for a value before reading it, so null stays null and a negative number becomes null.
    if (i && *i >= 0) return i;
    return std::nullopt;
}

bool MathUtility::LessThanOrApproximately(float a, float b) {
    // The second test also accepts an a slightly above b, within the tolerance of Approximately.
    return a < b || engine::math::Approximately(a, b);
}

bool MathUtility::GreaterThanOrApproximately(float a, float b) {
    return a > b || engine::math::Approximately(a, b);
}

float MathUtility::Normalized(float input) {
    // Zero has no sign to return, and 0 / 0 below would be NaN.
    if (input == 0.0f) return 0.0f;
    return input / std::fabs(input);
}

int MathUtility::Normalized(int input) {
    // Comparing avoids an absolute value, which for INT_MIN does not fit in an int.
    return input == 0 ? 0 : (input < 0 ? -1 : 1);
}

engine::Vector2 MathUtility::Abs(engine::Vector2 v) { return Each(v, AbsF); }
engine::Vector3 MathUtility::Abs(const engine::Vector3& v) { return Each(v, AbsF); }
engine::Vector4 MathUtility::Abs(const engine::Vector4& v) { return Each(v, AbsF); }

// Multiplies matching components, so {2, 3} and {4, 5} give {8, 15}, not a dot product.
engine::Vector2 MathUtility::Multiply(engine::Vector2 a, engine::Vector2 b) { return Each2(a, b, MulF); }
engine::Vector3 MathUtility::Multiply(const engine::Vector3& a, const engine::Vector3& b) { return Each2(a, b, MulF); }
engine::Vector4 MathUtility::Multiply(const engine::Vector4& a, const engine::Vector4& b) { return Each2(a, b, MulF); }

engine::Vector2 MathUtility::Divide(engine::Vector2 a, engine::Vector2 b) { return Each2(a, b, DivF); }
engine::Vector3 MathUtility::Divide(const engine::Vector3& a, const engine::Vector3& b) { return Each2(a, b, DivF); }
engine::Vector4 MathUtility::Divide(const engine::Vector4& a, const engine::Vector4& b) { return Each2(a, b, DivF); }

engine::Vector2 MathUtility::Modulo(engine::Vector2 a, engine::Vector2 b) { return Each2(a, b, ModF); }
engine::Vector3 MathUtility::Modulo(const engine::Vector3& a, const engine::Vector3& b) { return Each2(a, b, ModF); }
engine::Vector4 MathUtility::Modulo(const engine::Vector4& a, const engine::Vector4& b) { return Each2(a, b, ModF); }

// Floor goes towards negative infinity and Ceil towards positive: -1.5 becomes -2 and -1.
engine::Vector2 MathUtility::Floor(engine::Vector2 v) { return Each(v, FloorF); }
engine::Vector3 MathUtility::Floor(const engine::Vector3& v) { return Each(v, FloorF); }
engine::Vector4 MathUtility::Floor(const engine::Vector4& v) { return Each(v, FloorF); }
engine::Vector2 MathUtility::Ceil(engine::Vector2 v) { return Each(v, CeilF); }
engine::Vector3 MathUtility::Ceil(const engine::Vector3& v) { return Each(v, CeilF); }
engine::Vector4 MathUtility::Ceil(const engine::Vector4& v) { return Each(v, CeilF); }
engine::Vector2 MathUtility::Round(engine::Vector2 v) { return Each(v, RoundF); }
engine::Vector3 MathUtility::Round(const engine::Vector3& v) { return Each(v, RoundF); }
engine::Vector4 MathUtility::Round(const engine::Vector4& v) { return Each(v, RoundF); }

engine::Vector2 MathUtility::Min(std::span<const engine::Vector2> values) { return Extreme(values, true); }
engine::Vector3 MathUtility::Min(std::span<const engine::Vector3> values) { return Extreme(values, true); }
engine::Vector4 MathUtility::Min(std::span<const engine::Vector4> values) { return Extreme(values, true); }
engine::Vector2 MathUtility::Max(std::span<const engine::Vector2> values) { return Extreme(values, false); }
engine::Vector3 MathUtility::Max(std::span<const engine::Vector3> values) { return Extreme(values, false); }
engine::Vector4 MathUtility::Max(std::span<const engine::Vector4> values) { return Extreme(values, false); }

engine::Vector2 MathUtility::Project(engine::Vector2 a, engine::Vector2 b) {
    const float length = b.magnitude();
    // Written as a negated comparison so that a NaN length also returns zero, as does a b too
    // short to divide by.
    if (!(length > 1e-5f)) return engine::Vector2::zero();
    const engine::Vector2 unit = b / length;
    return unit * engine::Vector2::Dot(a, b);
}

}  // namespace VyrGame
