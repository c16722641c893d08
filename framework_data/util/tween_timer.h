#pragma once
// TweenTimer: a one-shot timer on the tween module. Timer(duration,
// onComplete) calls onComplete (when given) once, `duration` seconds of
// scaled game time later, from the completion of a private float tween from
// 0 to 1 with the default settings. The tween belongs to no object and is
// never stopped early; the returned tween may be kept to stop it.

#include <functional>
#include <memory>

namespace engine {
class Tween;
}

namespace VyrGame {

class TweenTimer {
  public:
    TweenTimer() = delete;

    static std::shared_ptr<engine::Tween> Timer(float duration, std::function<void()> onComplete);
};

}  // namespace VyrGame
