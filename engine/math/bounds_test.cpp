/*
 * Exercises box growth, containment, ray hits and plane queries with small cases that can be
 * worked out by hand. In the growth test one box is changed step by step, so each expectation
 * depends on the calls before it and their order matters. The other tests query constant objects,
 * where the variable that receives a ray distance is the only state carried from one check to the
 * next.
 */
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Bounds, EncapsulateGrowsToIncludePointsAndBoxes) {
    // The second argument is the full size, not the half size: 2 around centre 0 gives -1 to 1.
    Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // The centre moves with the growth: x now spans -1 to 3, so its middle is 1.
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    b.Encapsulate(Vector3(0, 0, 0));  // inside: no change
    EXPECT_EQ(b.size(), Vector3(4, 2, 2));
    b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
    // Expand adds to the total size, half on each side: (4, 6.5, 2) becomes (6, 8.5, 4).
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
}

TEST(Bounds, ContainsAndIntersectsIncludeFaces) {
    const Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(0, -1, 0)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(0, 0, 0), Vector3(0.1f, 0.1f, 0.1f))));
    // Each axis is clamped on its own: 5 to 1, 0.5 kept, -3 to -1.
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(3, 0, 0)), 4.0f);
}

TEST(Bounds, RayHitsGiveTheEntryDistance) {
    const Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    float d = -1;
    // The direction has length 5, yet the distance is in world units: the near face is at z = 9,
    // so 9 and not 9 / 5.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0, 0, 5)), d));
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0, 0, -1))));  // box behind
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(5, 0, 0), Vector3(0, 0, 1))));   // parallel, outside
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 10), Vector3(1, 0, 0)), d));
    EXPECT_FLOAT_EQ(d, 0.0f);  // origin inside
}

TEST(Plane, DistanceSideAndRaycast) {
    const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal up (normalised)
    EXPECT_EQ(ground.normal, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(3, 4, 5)), 3.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 2, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));
    EXPECT_EQ(ground.ClosestPointOnPlane(Vector3(3, 4, 5)), Vector3(3, 1, 5));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), enter));
    // A miss still writes enter: the plane lies behind this ray, so the distance is negative,
    // while the parallel ray below sets it to 0.
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(1, 0, 0)), enter));
    EXPECT_EQ(enter, 0.0f);
    // The order of the points sets the facing: (1, 0, 0) x (0, 1, 0) = (0, 0, 1); swapping two of
    // them would flip the normal.
    const Plane three(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
    EXPECT_EQ(three.normal, Vector3(0, 0, 1));
}

}  // namespace
}  // namespace engine
