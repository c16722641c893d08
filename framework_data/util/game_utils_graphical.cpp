/*
 * Cuts ears off a polygon until two corners are left or the attempts run out. The sign of the area
 * sets the direction in which the corner indexes are walked; a window of three neighbouring
 * corners then moves round that list, and a window that passes the ear test yields a triangle and
 * loses its middle corner. The points stay unchanged; only the local index list shrinks.
 */
#include "framework_data/util/game_utils_graphical.h"

#include <algorithm>

#include "engine/math/math_util.h"

namespace VyrGame {

namespace {

// Works only for a counter-clockwise a, b, c. A point on an edge counts as inside, so a corner
// touching the candidate ear blocks it.
bool InsideTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 p) {
    const float cCrossP = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float bCrossP = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float aCrossP = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    return aCrossP >= 0.0f && bCrossP >= 0.0f && cCrossP >= 0.0f;
}

}  // namespace

float GameUtils::Graphical::Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float area = 0.0f;
    // Starting p at the last point brings in the closing edge. The unit square sums to 2, giving
    // area 1.
    for (int p = n - 1, q = 0; q < n; p = q++) {
        const engine::Vector2 pv = m_points[static_cast<std::size_t>(p)];
        const engine::Vector2 qv = m_points[static_cast<std::size_t>(q)];
        area += pv.x * qv.y - qv.x * pv.y;
    }
    return area * 0.5f;
}

bool GameUtils::Graphical::Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const engine::Vector2 a = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(u)])];
    const engine::Vector2 b = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(v)])];
    const engine::Vector2 c = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(w)])];
    // A cross product this small means a reflex or flat corner, which is no ear.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < engine::math::kEpsilon) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(a, b, c, m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(p)])])) return false;
    }
    return true;
}

std::vector<int> GameUtils::Graphical::Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;
    std::vector<int> V(static_cast<std::size_t>(n));
    if (Area() > 0.0f) {
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = i;
    } else {
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = n - 1 - i;
    }
    int nv = n;
    // Allows two rounds without an ear; each ear found refills the allowance for the shorter list.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) break;  // not a simple polygon: keep what was found
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[static_cast<std::size_t>(u)]);
            indices.push_back(V[static_cast<std::size_t>(v)]);
            indices.push_back(V[static_cast<std::size_t>(w)]);
            // After the erase, v names the corner that followed the removed one and becomes the
            // next u. A counter-clockwise square gives 3, 0, 1 and then 1, 2, 3.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace VyrGame
