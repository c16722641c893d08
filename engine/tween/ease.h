#pragma once
// Easing functions: map the linear progress t in [0, 1] of a tween to the
// eased progress. Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1;
// Back and Elastic overshoot in between.
//
// Constants: Back overshoots with 1.70158; Elastic has amplitude 1 and a
// period of 0.3 of the duration. Every InOut form is the In form over the
// first half and the Out form over the second (each scaled to half the
// range), so InOut eases pass exactly 0.5 at t = 0.5.
//
// The default ease of the tween module is OutQuad (kDefaultEase).

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr double kBackOvershoot = 1.70158;
inline constexpr double kElasticPeriod = 0.3;

// The eased progress for t; t is clamped to [0, 1] first (NaN reads as 0).
double EaseValue(Ease ease, double t);

// The member name ("OutQuad"), and back; empty for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
