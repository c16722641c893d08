/*
 * Computes eased progress and maps eases to and from their names. EaseValue settles the ends and
 * Linear itself, then splits the enum value into a family and a form. Most families are defined by
 * their In curve and Bounce by its Out curve; the other forms are derived by mirroring and
 * halving. The name table also feeds the reflection entry at the end.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// The In and Out forms of each family; InOut is built from them.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

// Bounce has no formula here; InOf and Out route it to OutBounce before calling this.
double In(Family f, double t) {
    switch (f) {
        case Family::Sine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so zero is returned explicitly.
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case Family::Circ:
            return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case Family::Back:
            return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
        case Family::Elastic: {
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            // Amplitude 1: the phase shift is a quarter period.
            const double s = kElasticPeriod / 4.0;
            // At t = 0.7 the sine is at -2.5 pi, so the result is 0.125 * 1 = 0.125.
            return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * kPi / kElasticPeriod);
        }
        case Family::Bounce:
            break;
    }
    return 0.0;
}

// Four parabolas with n = d * d, so the first reaches 1 at t = 1 / d. Each later one is shifted to
// its own low point and lifted: t = 0.5 lies in the second and gives 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Out(Family f, double t) {
    if (f == Family::Bounce) return OutBounce(t);
    // Turns the In curve by half a turn: OutQuad at 0.5 is 1 - 0.25 = 0.75.
    return 1.0 - In(f, 1.0 - t);
}

double InOf(Family f, double t) {
    return f == Family::Bounce ? 1.0 - OutBounce(1.0 - t) : In(f, t);
}

double InOut(Family f, double t) {
    // InOutQuad at 0.25 is In(0.5) / 2 = 0.125; at 0.75 it is 0.5 + Out(0.5) / 2 = 0.875.
    if (t < 0.5) return InOf(f, 2.0 * t) / 2.0;
    return 0.5 + Out(f, 2.0 * t - 1.0) / 2.0;
}

constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

double EaseValue(Ease ease, double t) {
    if (!(t > 0.0)) return 0.0;  // also NaN
    // Returning the ends here keeps them exact, free of rounding in the formulas.
    if (t >= 1.0) return 1.0;
    if (ease == Ease::Linear) return t;
    // The enum lists each family as In, Out, InOut in family order.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    // Family must keep the order of Ease. OutCubic has index 7: 7 / 3 = 2 is Cubic and 7 % 3 = 1
    // is Out.
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return InOf(family, t);
        case 1:
            return Out(family, t);
        default:
            return InOut(family, t);
    }
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames)
        if (e == ease) return name;
    return {};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::Ease, "engine.Ease") {
    // Relies on InOutBounce being the last value and on the values having no gaps; an ease without
    // a kNames entry would register under an empty name.
    for (int i = 0; i <= static_cast<int>(engine::Ease::InOutBounce); ++i) {
        auto e = static_cast<engine::Ease>(i);
        t.Value(std::string(engine::EaseName(e)), e);
    }
}
