#pragma once
// OffsetTween: the base of tweens that move a value away from where it was
// and bring it back (punch, shake). The value is reached through a binding:
// capture remembers the value at the start, apply sets it moved by an
// offset, restore sets it back exactly. Both ends of every loop restore, so
// these tweens always end exactly at the start value. The default ease is
// Linear.

#include <functional>

#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace engine {

struct OffsetBinding {
    std::function<void()> capture;
    std::function<void(const Vector3& offset)> apply;
    std::function<void()> restore;
};

class OffsetTween : public Tween {
  protected:
    OffsetTween(OffsetBinding binding, float duration);

    // The offset at eased progress p, strictly between 0 and 1.
    virtual Vector3 OffsetAt(double p) = 0;

    void CaptureStart() override;
    void ApplyAt(std::int64_t loop, double position) override;
    void ReleaseResources() override;

  private:
    OffsetBinding binding_;
};

}  // namespace engine
