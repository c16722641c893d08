/*
 * Builds the volume fade from TweenProperty with a getter and a setter, which supplies the target
 * and the handling of a destroyed source.
 */
#include "engine/tween/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/component_tween.h"

namespace engine {

std::shared_ptr<ValueTween<float>> TweenVolume(AudioSource& source, float to, float duration) {
    return TweenProperty<float>(
        source, to, duration, [](AudioSource& a) { return a.volume(); },
        [](AudioSource& a, const float& v) { a.SetVolume(v); });
}

}  // namespace engine
