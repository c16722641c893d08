/*
 * Computes a decaying sine offset for the punch, which OffsetTween applies and finally undoes;
 * Punch() builds the tween, sets its target and starts it.
 */
#include "engine/tween/punch_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

double PunchFactor(double u, int vibrato, double elasticity) {
    // The negated test also sends NaN to 0.
    if (!(u > 0.0) || u >= 1.0) return 0.0;
    const double wave = std::sin(2.0 * std::numbers::pi * vibrato * u);
    // With vibrato 1 and elasticity 0.5, u = 0.25 gives 0.75 * 1 = 0.75, and u = 0.75 gives 0.25 *
    // -0.5 = -0.125.
    return (1.0 - u) * (wave < 0.0 ? wave * elasticity : wave);
}

PunchTween::PunchTween(OffsetBinding binding, const Vector3& punch, float duration, int vibrato,
                       float elasticity)
    : OffsetTween(std::move(binding), duration),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(std::clamp(static_cast<double>(elasticity), 0.0, 1.0)) {
    if (vibrato_ < 0) {
        Log::Error("Punch vibrato must be zero or more, got " + json::IntToText(vibrato_));
        vibrato_ = 0;
    }
    // NaN passes through the clamp, so it is replaced by full elasticity here.
    if (std::isnan(elasticity)) elasticity_ = 1.0;
}

Vector3 PunchTween::OffsetAt(double p) {
    return punch_ * static_cast<float>(PunchFactor(p, vibrato_, elasticity_));
}

std::shared_ptr<PunchTween> Punch(OffsetBinding binding, const Vector3& punch, float duration, int vibrato,
                                  float elasticity, TweenTarget target) {
    auto t = std::make_shared<PunchTween>(std::move(binding), punch, duration, vibrato, elasticity);
    t->SetTarget(std::move(target));
    TweenManager::Start(t);
    return t;
}

}  // namespace engine
