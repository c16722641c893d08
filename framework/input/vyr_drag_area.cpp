/*
 * Computes a world-space rectangle around the object and clamps points into it.
 */
#include "framework/input/vyr_drag_area.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::VyrDragArea, "VyrGame.VyrDragArea") {
    t.Base<VyrGame::VyrDragInput>();
    t.Field("offset", &VyrGame::VyrDragArea::offset);
    t.Field("size", &VyrGame::VyrDragArea::size);
}

namespace VyrGame {

void VyrDragArea::GetBound(float& left, float& right, float& up, float& down) const {
    // With position (10, 0), offset (1, 1) and size (4, 2), x runs from 9 to 13 and y from 0 to 2.
    const engine::Vector3 p = transform().position();
    left = p.x + offset.x - size.x / 2.0f;
    right = p.x + offset.x + size.x / 2.0f;
    up = p.y + offset.y + size.y / 2.0f;
    down = p.y + offset.y - size.y / 2.0f;
}

void VyrDragArea::RestricInRect(engine::Vector2& pos) const {
    float left = 0, right = 0, up = 0, down = 0;
    GetBound(left, right, up, down);
    // std::clamp requires low <= high; the max keeps that true for a negative size, where every x
    // becomes left.
    pos.x = std::clamp(pos.x, left, std::max(left, right));
    pos.y = std::clamp(pos.y, down, std::max(down, up));
}

}  // namespace VyrGame
