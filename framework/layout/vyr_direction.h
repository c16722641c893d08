#pragma once
// Directions of focus navigation and cell neighbours.
namespace VyrGame {

enum class VyrDirection { none = 0, left = 1, right = 2, up = 3, down = 4 };

}  // namespace VyrGame
