#pragma once
// GameUtils::TA: texture coordinates for mesh vertices.

#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework_data/util/game_utils.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace VyrGame {

class GameUtils::TA {
  public:
    TA() = delete;

    // For each vertex v: the camera's screen point of v plus the object's
    // world position, divided by the camera's pixel width and height.
    static std::vector<engine::Vector2> GetUVByCamera(const engine::Camera& uvC,
                                                      std::span<const engine::Vector3> vertices,
                                                      const engine::Transform& objectTransform);
    // Each vertex's (x, y) placed in the vertices' bounding rectangle: (x, y)
    // minus the minimum, divided by the extent (a zero extent gives
    // infinities or NaN there). Empty for no vertices.
    static std::vector<engine::Vector2> GetAutoUV(std::span<const engine::Vector3> vertices);
};

}  // namespace VyrGame
