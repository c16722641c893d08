/*
 * Evaluates keyed curves and builds the common two-key shapes. The constructor and AddKey work in
 * time order, but the key list is public and also filled through reflection, so Evaluate checks
 * the order on every call before it hands the keys to EvaluateSorted.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float EvaluateSorted(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return 0.0f;
    // NaN would pass both clamps and make upper_bound return end(), which must not be
    // dereferenced.
    if (std::isnan(t)) t = keys.front().time;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The segment [a, b] holding t: b is the first key later than t.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // The clamps leave t strictly between the first and last times, so both neighbours exist.
    // Among inner keys of equal time, the last one starts the next segment.
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const double dt = static_cast<double>(b.time) - a.time;
    if (!(dt > 0.0)) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const double u = (t - a.time) / dt;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double h00 = 2.0 * u3 - 3.0 * u2 + 1.0;
    const double h10 = u3 - 2.0 * u2 + u;
    const double h01 = -2.0 * u3 + 3.0 * u2;
    const double h11 = u3 - u2;
    // The basis runs over u in 0..1, so slopes are scaled by the segment length: slope 2 over 2
    // units gives 4.
    const double m0 = a.outTangent * dt;
    const double m1 = b.inTangent * dt;
    return static_cast<float>(h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Default() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (std::is_sorted(keys.begin(), keys.end(), ByTime)) return EvaluateSorted(keys, time);
    // Sorting a copy keeps this const, at the cost of an allocation per call.
    std::vector<Keyframe> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    return EvaluateSorted(sorted, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The binary search needs keys already in time order.
    auto it = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
    it = keys.insert(it, key);
    return static_cast<int>(it - keys.begin());
}

}  // namespace engine

ENGINE_REFLECT(engine::Keyframe, "engine.Keyframe") {
    t.Field("time", &engine::Keyframe::time);
    t.Field("value", &engine::Keyframe::value);
    t.Field("inTangent", &engine::Keyframe::inTangent);
    t.Field("outTangent", &engine::Keyframe::outTangent);
}

ENGINE_REFLECT(engine::AnimationCurve, "engine.AnimationCurve") {
    t.Field("keys", &engine::AnimationCurve::keys);
}
