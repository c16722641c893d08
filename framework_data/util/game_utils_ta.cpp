/*
 * Computes texture coordinates from vertex positions, either through a camera's view or from the
 * vertices' own bounds; results keep the order of the input.
 */
#include "framework_data/util/game_utils_ta.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace VyrGame {

std::vector<engine::Vector2> GameUtils::TA::GetUVByCamera(const engine::Camera& uvC,
                                                          std::span<const engine::Vector3> vertices,
                                                          const engine::Transform& objectTransform) {
    std::vector<engine::Vector2> uvs;
    uvs.reserve(vertices.size());
    // Just the position is applied: rotation and scale of the object have no effect.
    const engine::Vector3 offset = objectTransform.position();
    const float width = static_cast<float>(uvC.pixelWidth());
    const float height = static_cast<float>(uvC.pixelHeight());
    for (const engine::Vector3& v : vertices) {
        const engine::Vector3 s = uvC.WorldToScreen(v + offset);
        uvs.emplace_back(s.x / width, s.y / height);
    }
    return uvs;
}

std::vector<engine::Vector2> GameUtils::TA::GetAutoUV(std::span<const engine::Vector3> vertices) {
    std::vector<engine::Vector2> uvs;
    if (vertices.empty()) return uvs;
    // Starting at the first vertex, not at zero, keeps the origin out of the bounds when all
    // vertices lie away from it.
    engine::Vector2 min(vertices[0].x, vertices[0].y);
    engine::Vector2 max = min;
    for (const engine::Vector3& v : vertices) {
        min.x = std::min(min.x, v.x);
        min.y = std::min(min.y, v.y);
        max.x = std::max(max.x, v.x);
        max.y = std::max(max.y, v.y);
    }
    const engine::Vector2 size = max - min;
    uvs.reserve(vertices.size());
    // With x from -1 to 3, a vertex at x = 1 gets (1 + 1) / 4 = 0.5.
    for (const engine::Vector3& v : vertices) uvs.emplace_back((v.x - min.x) / size.x, (v.y - min.y) / size.y);
    return uvs;
}

}  // namespace VyrGame
