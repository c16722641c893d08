#include "framework_data/util/tween_timer.h"

#include <utility>

#include "engine/tween/tween.h"

namespace VyrGame {

std::shared_ptr<engine::Tween> TweenTimer::Timer(float duration, std::function<void()> onComplete) {
    // The tween owns the value it moves, so nothing outlives it.
    auto value = std::make_shared<float>(0.0f);
    auto tween = engine::TweenTo<float>([value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f,
                                        duration);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    return tween;
}

}  // namespace VyrGame
