#pragma once
// ShakeTween: a value jolted in changing directions and settling back.
//
// The path is drawn from the engine random generator when the shake starts:
// `vibrato` directions per second (at least one), each a turn of about 180°
// from the one before, off by up to `randomness` degrees (the first is any
// direction). Direction a gives the offset (cos a · s.x, sin a · s.y,
// cos a · s.z) for strength s, times 1 − (its time / duration) with `fade`.
// The path runs through these points at even intervals, from the start value
// and back to it, and ends exactly at the start value. A float strength on a
// rotation shakes it about z (the screen axis).

#include <memory>
#include <vector>

#include "engine/tween/offset_tween.h"

namespace engine {

class ShakeTween final : public OffsetTween {
  public:
    // vibrato below 0 is refused (an error, and 0 is used: one direction);
    // randomness is clamped to [0, 180]. Use Shake(), which registers it.
    ShakeTween(OffsetBinding binding, float duration, const Vector3& strength, int vibrato, float randomness,
               bool fade);

    // The points of the path (offsets), start and end (zero) included;
    // drawn on the first call.
    const std::vector<Vector3>& path();

  protected:
    Vector3 OffsetAt(double p) override;

  private:
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fade_;
    std::vector<Vector3> path_;
};

std::shared_ptr<ShakeTween> Shake(OffsetBinding binding, float duration, const Vector3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool fade = true,
                                  TweenTarget target = {});

}  // namespace engine
