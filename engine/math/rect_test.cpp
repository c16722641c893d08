/*
 * Checks edge handling on small rectangles: which borders count as inside, how negative sizes
 * behave, and what stays fixed when an edge or the centre moves.
 */
#include "engine/math/rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesCentreAndContainsWithExclusiveMaximum) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    // (40, 30) lies on the right edge and (20, 60) on the maximum y edge, so both are outside,
    // while the minimum corner is inside.
    const std::pair<Vector2, bool> points[] = {
        {{10, 20}, true},  {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false},
        {{9.9f, 30}, false}, {{25, 40}, true},
    };
    for (const auto& [p, inside] : points) EXPECT_EQ(r.Contains(p), inside) << p.x << "," << p.y;
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

TEST(Rect, InvertedRectContainsOnlyWhenAllowed) {
    const Rect inverted(40, 60, -30, -40);  // same area as (10, 20, 30, 40)
    EXPECT_EQ(inverted.xMin(), 40);
    EXPECT_FALSE(inverted.Contains({25, 40}));
    EXPECT_TRUE(inverted.Contains({25, 40}, true));
    EXPECT_EQ(inverted.Normalized(), Rect(10, 20, 30, 40));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(a.Overlaps(Rect(2, 2, 1, 1)));      // inside
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));    // touching edge only
    EXPECT_FALSE(a.Overlaps(Rect(0, -5, 10, 5)));
    // The stored corner x = 15 is beyond 10, so the plain test fails. Normalised, the rectangle
    // covers x from 5 to 15 and does overlap.
    EXPECT_FALSE(a.Overlaps(Rect(15, 5, -10, 2)));  // inverted, not allowed
    EXPECT_TRUE(a.Overlaps(Rect(15, 5, -10, 2), true));
}

TEST(Rect, SettingAnEdgeKeepsTheOpposite) {
    Rect r(0, 0, 10, 10);
    r.SetXMin(4);
    EXPECT_EQ(r, Rect(4, 0, 6, 10));
    // Continues from the rectangle left by the previous step.
    r.SetYMax(3);
    EXPECT_EQ(r, Rect(4, 0, 6, 3));
    r.SetCenter({0, 0});
    // Half of each size is taken from the centre: 0 - 6 / 2 = -3 and 0 - 3 / 2 = -1.5.
    EXPECT_EQ(r, Rect(-3, -1.5f, 6, 3));
    EXPECT_EQ(r.ToString(), "(x:-3.00, y:-1.50, width:6.00, height:3.00)");
}

}  // namespace
}  // namespace engine
