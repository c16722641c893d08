/*
 * Runs the slide in, the stay and the slide out in sequence, each awaited before the next, so 0.5
 * s slides and a 4 s stay last about 5 s.
 */
#include "game/windows/banner_slide.h"

#include <utility>

#include "engine/sched/wait.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Brinmor4 {

namespace {

engine::Routine SlideTo(engine::RectTransform* rect, float y, float seconds) {
    if (rect != nullptr) {
        // The tween's handle is kept in a local so that it lives on while the routine waits for
        // it.
        auto move = engine::TweenAnchoredPositionY(*rect, y, seconds);
        co_await *move;
    } else {
        co_await engine::WaitSeconds(seconds);
    }
}

}  // namespace

engine::Routine SlideBannerInAndOut(std::function<engine::RectTransform*()> bar, float showY, float hideY,
                                    float slideSeconds, float staySeconds) {
    engine::Routine in = SlideTo(bar(), showY, slideSeconds);
    co_await in;
    co_await engine::WaitSeconds(staySeconds);
    engine::Routine out = SlideTo(bar(), hideY, slideSeconds);
    co_await out;
}

}  // namespace Brinmor4
