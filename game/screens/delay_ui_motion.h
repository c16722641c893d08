#pragma once
// A screen motion that moves nothing: it finishes `delayTime` seconds of
// game time after it starts, showing or closing alike.

#include <memory>

#include "engine/sched/routine.h"
#include "framework/ui/base_ui_motion.h"

namespace Brinmor4 {

class DelayUIMotion : public VyrGame::BaseUIMotion {
  public:
    explicit DelayUIMotion(float delay) : delayTime(delay) {}

    float delayTime;

  protected:
    void OnPlayHandle(bool forward) override;
    void OnStopHandle() override;

  private:
    engine::RoutineHandle _timer;
};

}  // namespace Brinmor4
