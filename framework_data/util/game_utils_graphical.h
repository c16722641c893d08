#pragma once
// GameUtils::Graphical: polygon triangulation by ear clipping.
//
// Triangulator(points).Triangulate() cuts a simple polygon (either winding)
// into triangles and returns their corner indexes, three per triangle; the
// corners of every triangle run clockwise, whatever the polygon's winding
// (the collected list is reversed at the end). Fewer than three
// points give nothing. A polygon that cannot be cut fully (it crosses
// itself, or its points are all on one line) gives the triangles found
// before the attempts ran out; the attempts are bounded, so it never hangs.

#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "framework_data/util/game_utils.h"

namespace VyrGame {

class GameUtils::Graphical {
  public:
    Graphical() = delete;

    class Triangulator {
      public:
        explicit Triangulator(std::span<const engine::Vector2> points) : m_points(points.begin(), points.end()) {}

        std::vector<int> Triangulate() const;
        // Signed area: positive for a counter-clockwise polygon.
        float Area() const;

      private:
        bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;

        std::vector<engine::Vector2> m_points;
    };
};

}  // namespace VyrGame
