#pragma once
// Tween shortcuts for transforms. Each tween's target is the transform, so
// TweenManager::Kill(transform) stops it and it dies with its object. Start
// values are read when the tween starts (see tween.h).

#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/punch_tween.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// Local position, all three axes or one (the other axes are left as they
// are each frame, so another tween may drive them).
std::shared_ptr<ValueTween<Vector3>> TweenLocalPosition(Transform& t, const Vector3& to, float duration);
std::shared_ptr<ValueTween<float>> TweenLocalPositionX(Transform& t, float to, float duration);
std::shared_ptr<ValueTween<float>> TweenLocalPositionY(Transform& t, float to, float duration);
// World position.
std::shared_ptr<ValueTween<Vector3>> TweenPosition(Transform& t, const Vector3& to, float duration);
std::shared_ptr<ValueTween<Vector3>> TweenLocalScale(Transform& t, const Vector3& to, float duration);
std::shared_ptr<ValueTween<Vector3>> TweenLocalScale(Transform& t, float to, float duration);
// Local rotation along the shorter arc.
std::shared_ptr<ValueTween<Quaternion>> TweenLocalRotation(Transform& t, const Quaternion& to,
                                                           float duration);

// Local scale punched by `punch` (added to the scale at the start).
std::shared_ptr<PunchTween> PunchLocalScale(Transform& t, const Vector3& punch, float duration,
                                            int vibrato = 10, float elasticity = 1.0f);
// Local rotation shaken by up to `strength` degrees (a float shakes about z).
std::shared_ptr<ShakeTween> ShakeLocalRotation(Transform& t, float duration, float strength = 90.0f,
                                               int vibrato = 10, float randomness = 90.0f, bool fade = true);
std::shared_ptr<ShakeTween> ShakeLocalRotation(Transform& t, float duration, const Vector3& strength,
                                               int vibrato = 10, float randomness = 90.0f, bool fade = true);

}  // namespace engine
