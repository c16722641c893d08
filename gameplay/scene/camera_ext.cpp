/*
 * Starts orthographic-size tweens so that a camera follows only the latest one: both methods kill
 * what runs on the camera, start a new tween and attach the completion if one was given.
 */
#include "gameplay/scene/camera_ext.h"

#include "engine/render/camera.h"
#include "engine/tween/camera_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {

std::shared_ptr<engine::Tween> CameraExt::TweenOrthoSizeTo(engine::Camera& camera, float toValue, float duration,
                                                           std::function<void()> onComplete) {
    // Must come before the new tween is made, which has the camera as its target as well and would
    // be killed with the rest.
    engine::KillTweens(&camera);
    auto tween = engine::TweenOrthographicSize(camera, toValue, duration);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    return tween;
}

std::shared_ptr<engine::Tween> CameraExt::TweenOrthoSizeToDefault(engine::Camera& camera, float fromValue,
                                                                  float duration, std::function<void()> onComplete) {
    engine::KillTweens(&camera);
    camera.SetOrthographicSize(fromValue);
    auto tween = engine::TweenOrthographicSize(camera, GameUtility::CameraPreferredOrthoSize, duration);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    return tween;
}

}  // namespace Brinmor4
