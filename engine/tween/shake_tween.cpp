/*
 * Builds a random zigzag of offsets once and then reads positions along it by linear
 * interpolation. The constructor settles the settings, path() draws the points on its first call
 * and keeps them, and OffsetAt() maps progress onto the evenly spaced segments.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/math/math_util.h"
#include "engine/math/random.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// NaN is replaced by hand because std::clamp would let it through.
ShakeTween::ShakeTween(OffsetBinding binding, float duration, const Vector3& strength, int vibrato,
                       float randomness, bool fade)
    : OffsetTween(std::move(binding), duration),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::isnan(randomness) ? 0.0f : std::clamp(randomness, 0.0f, 180.0f)),
      fade_(fade) {
    if (vibrato_ < 0) {
        Log::Error("Shake vibrato must be zero or more, got " + json::IntToText(vibrato_));
        vibrato_ = 0;
    }
}

const std::vector<Vector3>& ShakeTween::path() {
    if (!path_.empty()) return path_;
    // At 10 per second, 0.5 s gives 5 draws and 6 segments, hence 7 points with the zero at each
    // end. At least one draw is made even for vibrato 0.
    const int draws = std::max(1, static_cast<int>(std::lround(vibrato_ * static_cast<double>(duration()))));
    const int segments = draws + 1;
    path_.reserve(static_cast<std::size_t>(segments) + 1);
    path_.push_back(Vector3::zero());
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i <= draws; ++i) {
        if (i > 1) angle += 180.0f + Random::Range(-randomness_, randomness_);
        const float rad = angle * math::kDeg2Rad;
        // With 6 segments the first point keeps 5/6 of the strength and the fifth 1/6.
        const float amp = fade_ ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        path_.push_back(Vector3(c * strength_.x, s * strength_.y, c * strength_.z) * amp);
    }
    path_.push_back(Vector3::zero());
    return path_;
}

Vector3 ShakeTween::OffsetAt(double p) {
    const auto& points = path();
    const double segments = static_cast<double>(points.size() - 1);
    const double x = std::clamp(p, 0.0, 1.0) * segments;
    // At p = 1 with 7 points x is 6; the cap gives i = 5 and a fraction of 1, so points[i + 1]
    // stays in range.
    const auto i = std::min(static_cast<std::size_t>(x), points.size() - 2);
    return Vector3::LerpUnclamped(points[i], points[i + 1], static_cast<float>(x - static_cast<double>(i)));
}

std::shared_ptr<ShakeTween> Shake(OffsetBinding binding, float duration, const Vector3& strength, int vibrato,
                                  float randomness, bool fade, TweenTarget target) {
    auto t = std::make_shared<ShakeTween>(std::move(binding), duration, strength, vibrato, randomness, fade);
    t->SetTarget(std::move(target));
    TweenManager::Start(t);
    return t;
}

}  // namespace engine
