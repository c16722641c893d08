/*
 * Forwards scalar draws to the engine's shared generator and builds vectors from them, so each
 * call advances the same sequence that other engine code uses.
 */
#include "framework_data/util/game_utils_random.h"

#include "engine/math/random.h"

namespace VyrGame {

int GameUtils::Random::Range(int min, int max) {
    return engine::Random::Range(min, max);
}

float GameUtils::Random::Range(float min, float max) {
    return engine::Random::Range(min, max);
}

engine::Vector3 GameUtils::Random::Range(const engine::Vector3& min, const engine::Vector3& max) {
    // Named locals fix the draw order as x, y, z; as constructor arguments they could be evaluated
    // in any order, changing seeded results.
    const float x = Range(min.x, max.x);
    const float y = Range(min.y, max.y);
    const float z = Range(min.z, max.z);
    return engine::Vector3(x, y, z);
}

engine::Vector3 GameUtils::Random::RangeEdge(const engine::Vector3& min, const engine::Vector3& max) {
    engine::Vector3 p;
    // The integer range excludes 4, so default means 3.
    switch (Range(0, 4)) {
        case 0:
            p.x = Range(min.x, max.x);
            p.y = max.y;
            break;
        case 1:
            p.x = Range(min.x, max.x);
            p.y = min.y;
            break;
        case 2:
            p.x = min.x;
            p.y = Range(min.y, max.y);
            break;
        default:
            p.x = max.x;
            p.y = Range(min.y, max.y);
            break;
    }
    p.z = Range(min.z, max.z);
    return p;
}

}  // namespace VyrGame
