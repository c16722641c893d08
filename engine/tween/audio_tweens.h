#pragma once
// Tween shortcuts for audio sources; the target is the source, so
// KillTweens(source) stops a fade and the fade dies with the source.

#include <memory>

#include "engine/tween/tween.h"

namespace engine {

class AudioSource;

// Tweens the source's volume from its value at the start to `to`.
std::shared_ptr<ValueTween<float>> TweenVolume(AudioSource& source, float to, float duration);

}  // namespace engine
