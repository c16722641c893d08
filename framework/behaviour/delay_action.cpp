/*
 * Each start schedules FinishCallBack to run after _delayTime seconds.
 */
#include "framework/behaviour/delay_action.h"

namespace VyrGame {

void DelayAction::OnStartImplement() {
    Delay(_delayTime, engine::Delegate<>(this, &DelayAction::FinishCallBack));
}

}  // namespace VyrGame
