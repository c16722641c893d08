#pragma once
// GameUtils::Random: random values from the engine's shared generator.

#include "engine/math/vector3.h"
#include "framework_data/util/game_utils.h"

namespace VyrGame {

class GameUtils::Random {
  public:
    Random() = delete;

    // Uniform over min .. max - 1 (min when max <= min).
    static int Range(int min, int max);
    // Uniform over [min, max].
    static float Range(float min, float max);
    // x, y and z drawn separately.
    static engine::Vector3 Range(const engine::Vector3& min, const engine::Vector3& max);
    // A point on one of the four edges of the box's x-y rectangle, the edge
    // chosen with equal chance (0 top: y = max.y, 1 bottom: y = min.y,
    // 2 left: x = min.x, 3 right: x = max.x; the other coordinate random);
    // z drawn from [min.z, max.z].
    static engine::Vector3 RangeEdge(const engine::Vector3& min, const engine::Vector3& max);
};

}  // namespace VyrGame
