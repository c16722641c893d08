#pragma once
// Tween shortcuts for cameras; the target is the camera.

#include <memory>

#include "engine/tween/tween.h"

namespace engine {

class Camera;

std::shared_ptr<ValueTween<float>> TweenOrthographicSize(Camera& camera, float to, float duration);

}  // namespace engine
