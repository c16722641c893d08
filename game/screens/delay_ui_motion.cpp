/*
 * Runs a motion as a plain timer: playing starts a delay that ends in Finish, and stopping or
 * playing again cancels the one still pending.
 */
#include "game/screens/delay_ui_motion.h"

#include "game/utility/delay_utility.h"

namespace Brinmor4 {

void DelayUIMotion::OnPlayHandle(bool forward) {
    VyrGame::BaseUIMotion::OnPlayHandle(forward);
    DelayUtility::Stop(_timer);
    // Held weakly, so that the pending timer does not keep the motion alive.
    std::weak_ptr<VyrGame::BaseUIMotion> self = weak_from_this();
    _timer = DelayUtility::Run(delayTime, [self] {
        if (auto motion = self.lock()) motion->Finish();
    });
}

void DelayUIMotion::OnStopHandle() {
    VyrGame::BaseUIMotion::OnStopHandle();
    DelayUtility::Stop(_timer);
    _timer = {};
}

}  // namespace Brinmor4
