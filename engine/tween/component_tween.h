#pragma once
// TweenProperty: the building block of the shortcut files (transform_tweens,
// camera_tweens, ui_tweens, sprite_tweens, ...). It tweens one property of a
// component through a getter and a setter taking the component, with the
// component as the target: TweenManager::Kill(component) stops the tween and
// it dies with the component. The component is held by Ref; once destroyed
// it reads as V{} and ignores writes until the manager kills the tween.
//
// A module adding tweens for its own component type writes them the same way,
// in a file of its own:
//
//     std::shared_ptr<ValueTween<float>> TweenVolume(AudioSource& s, float to, float duration) {
//         return TweenProperty<float>(s, to, duration, [](AudioSource& a) { return a.volume(); },
//                                     [](AudioSource& a, const float& v) { a.SetVolume(v); });
//     }

#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

template <class V, class C, class Get, class Set>
std::shared_ptr<ValueTween<V>> TweenProperty(C& component, const V& to, float duration, Get get, Set set) {
    Ref<C> ref(&component);
    return TweenTo<V>([ref, get]() -> V { return ref ? static_cast<V>(get(*ref)) : V{}; },
                      [ref, set](const V& v) {
                          if (ref) set(*ref, v);
                      },
                      to, duration, ref);
}

}  // namespace engine
