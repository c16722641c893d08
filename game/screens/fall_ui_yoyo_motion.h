#pragma once
// A screen motion that drops the screen in from above and sends it back up:
// showing places it at (0, 2 x screen height, 0) and tweens its local y to
// 0 over `duration`; closing tweens its local y to 2 x screen height over
// `outDuration`. With a CanvasGroup it fades in (0 to 1) or out (1 to 0) in
// the same sequence. Stopping kills the transform's tweens without
// completing them.

#include <memory>

#include "engine/tween/tween.h"
#include "framework/ui/base_ui_motion.h"

namespace Brinmor4 {

class FallUIYoyoMotion : public VyrGame::BaseUIMotion {
  public:
    FallUIYoyoMotion(float duration, float outDuration) : _duration(duration), _outDuration(outDuration) {}

  protected:
    void OnPlayHandle(bool forward) override;
    void OnStopHandle() override;

  private:
    float _duration;
    float _outDuration;
    std::shared_ptr<engine::Tween> _sequence;
};

}  // namespace Brinmor4
