#pragma once
// VyrDragArea: a drag with a rectangular bound around the own position
// (offset, size). The area moves nothing itself: subclasses call
// RestricInRect from their drag hooks.
#include "framework/input/vyr_drag_input.h"

namespace VyrGame {

class VyrDragArea : public VyrDragInput {
  public:
    engine::Vector2 offset;
    engine::Vector2 size;

    // Clamps x into [left, right] and y into [down, up] of the bound.
    void RestricInRect(engine::Vector2& pos) const;
    // left, right, up, down of the bound around the own world position.
    void GetBound(float& left, float& right, float& up, float& down) const;
};

}  // namespace VyrGame
