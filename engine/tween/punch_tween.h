#pragma once
// PunchTween: a value pushed by `punch` and swinging back to where it was,
// `vibrato` times over the duration, the swing shrinking to nothing:
//   offset(u) = punch × (1 − u) × sin(2π · vibrato · u)
// with the negative lobes (the swing past the start) scaled by
// `elasticity` (0..1). It ends exactly at the start value.

#include <memory>

#include "engine/tween/offset_tween.h"

namespace engine {

// The offset factor at progress u in [0, 1] (multiply by the punch).
double PunchFactor(double u, int vibrato, double elasticity);

class PunchTween final : public OffsetTween {
  public:
    // vibrato below 0 is refused (an error, and 0 is used); elasticity is
    // clamped to [0, 1]. Use Punch(), which registers the tween.
    PunchTween(OffsetBinding binding, const Vector3& punch, float duration, int vibrato, float elasticity);

    const Vector3& punch() const { return punch_; }

  protected:
    Vector3 OffsetAt(double p) override;

  private:
    Vector3 punch_;
    int vibrato_;
    double elasticity_;
};

// Makes and starts a punch through the binding.
std::shared_ptr<PunchTween> Punch(OffsetBinding binding, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f, TweenTarget target = {});

}  // namespace engine
