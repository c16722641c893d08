#pragma once
// Orthographic-size tweens of a camera. Each first kills the camera's
// running tweens without completing them, so a later tween on a camera ends
// an earlier one without its completion.
//
//   TweenOrthoSizeTo(camera, to, duration, onComplete)
//   TweenOrthoSizeToDefault(camera, from, duration, onComplete): jumps to
//       `from`, then tweens to GameUtility::CameraPreferredOrthoSize.
//
// The returned tween is also reachable through the camera as its target.

#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine {
class Camera;
}

namespace Brinmor4 {

class CameraExt {
  public:
    static std::shared_ptr<engine::Tween> TweenOrthoSizeTo(engine::Camera& camera, float toValue, float duration,
                                                           std::function<void()> onComplete = {});
    static std::shared_ptr<engine::Tween> TweenOrthoSizeToDefault(engine::Camera& camera, float fromValue,
                                                                  float duration,
                                                                  std::function<void()> onComplete = {});
};

}  // namespace Brinmor4
