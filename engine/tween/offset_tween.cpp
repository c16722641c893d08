/*
 * Drives an offset binding from tween progress: capture at the start, apply inside a loop, restore
 * at its ends.
 */
#include "engine/tween/offset_tween.h"

#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

OffsetTween::OffsetTween(OffsetBinding binding, float duration)
    : Tween(Clock::FromFloat(duration), Ease::Linear), binding_(std::move(binding)) {
    if (!binding_.capture || !binding_.apply || !binding_.restore)
        Log::Error("Tween needs a getter and a setter");
}

void OffsetTween::CaptureStart() {
    if (binding_.capture) binding_.capture();
}

void OffsetTween::ApplyAt(std::int64_t loop, double position) {
    (void)loop;
    const double p = Eased(position);
    // Eases that overshoot leave 0..1 midway; those positions restore too, so OffsetAt only sees
    // values strictly inside.
    if (p <= 0.0 || p >= 1.0) {
        if (binding_.restore) binding_.restore();
        return;
    }
    if (binding_.apply) binding_.apply(OffsetAt(p));
}

void OffsetTween::ReleaseResources() {
    // Frees whatever the callbacks hold; the null checks above then skip them.
    binding_ = {};
}

}  // namespace engine
