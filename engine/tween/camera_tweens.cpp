/*
 * Builds the orthographic size tween from TweenProperty; the lambdas get a live camera, since
 * TweenProperty checks its Ref before calling them.
 */
#include "engine/tween/camera_tweens.h"

#include "engine/render/camera.h"
#include "engine/tween/component_tween.h"

namespace engine {

std::shared_ptr<ValueTween<float>> TweenOrthographicSize(Camera& camera, float to, float duration) {
    return TweenProperty<float>(
        camera, to, duration, [](Camera& c) { return c.orthographicSize(); },
        [](Camera& c, const float& v) { c.SetOrthographicSize(v); });
}

}  // namespace engine
