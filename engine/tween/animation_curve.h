#pragma once
// AnimationCurve: a curve of keys {time, value, inTangent, outTangent},
// evaluated as a cubic Hermite spline between neighbouring keys and clamped
// outside them (before the first key: its value; after the last: its value).
// Tangents are slopes (value per unit of time). An infinite tangent on either
// side of a segment makes the segment hold its first key's value (a step).
//
// An empty curve evaluates to 0; a single key to its value. Keys are kept in
// time order; keys read from data out of order are evaluated as if sorted.
//
// Default() is the two-key identity over [0, 1] (keys (0, 0, in 0, out 1) and
// (1, 1, in 1, out 0)), which gives t: the curve scene data uses when no
// curve is authored.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Sorts the keys by time (stable, so equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Default();
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends (slow in, slow out).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    // Inserts in time order (after keys of the same time); returns its index.
    int AddKey(const Keyframe& key);
    int length() const { return static_cast<int>(keys.size()); }

    // Public so the field tables can read and write it ("keys").
    std::vector<Keyframe> keys;
};

}  // namespace engine
