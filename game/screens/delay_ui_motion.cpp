#include "game/screens/delay_ui_motion.h"

#include "framework_data/util/tween_timer.h"

namespace Brinmor4 {

void DelayUIMotion::OnPlayHandle(bool forward) {
    VyrGame::BaseUIMotion::OnPlayHandle(forward);
    if (_timer) _timer->Kill();
    std::weak_ptr<VyrGame::BaseUIMotion> self = weak_from_this();
    _timer = VyrGame::TweenTimer::Timer(delayTime, [self] {
        if (auto motion = self.lock()) motion->Finish();
    });
}

void DelayUIMotion::OnStopHandle() {
    VyrGame::BaseUIMotion::OnStopHandle();
    if (_timer) _timer->Kill();
    _timer.reset();
}

}  // namespace Brinmor4
