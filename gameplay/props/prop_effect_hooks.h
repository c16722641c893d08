#pragma once
// The pick-up and use effects the props play at a world point. The effects
// module installs them when it is built; an unset slot plays nothing, so the
// props work in any build.

#include <functional>

#include "engine/math/vector3.h"

namespace Brinmor4 {

struct PropEffectHooks {
    using Play = std::function<void(const engine::Vector3& worldPos)>;
    static inline Play playGetProp;
    static inline Play playUseProp;

    static void PlayGetProp(const engine::Vector3& p) {
        if (playGetProp) playGetProp(p);
    }
    static void PlayUseProp(const engine::Vector3& p) {
        if (playUseProp) playUseProp(p);
    }
};

}  // namespace Brinmor4
