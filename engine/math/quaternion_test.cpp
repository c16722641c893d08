/*
 * Checks rotations mainly by what they do to vectors, since a quaternion and its negation turn
 * every vector alike. Hand-worked cases fix the sign of a turn about each axis, and later tests
 * build on that for the Euler order, the read-back range and the rotations made from directions.
 * The last two tests apply the same tolerance helper and the types' own equality to matrices and
 * vectors.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/matrix4.h"
#include "engine/math/vector2.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure names the component that is off. The default tolerance is
// wider than operator==, which wants a distance below 1e-5.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << a.ToString() << " vs " << b.ToString();
    EXPECT_NEAR(a.y, b.y, eps) << a.ToString() << " vs " << b.ToString();
    EXPECT_NEAR(a.z, b.z, eps) << a.ToString() << " vs " << b.ToString();
}

TEST(QuaternionTest, SingleAxisRotationsTurnTheExpectedWay) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // z: counter-clockwise in the screen plane
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // y: forward to right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // x: forward to down
        {{0, 0, -90}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor reaches the vector first, so the z turn stands last in the product.
    Quaternion manual =
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(q == manual);
    // z first: (1,0,0) -> (0,1,0); then x 90: (0,1,0) -> (0,0,1); then y 90: (0,0,1) -> (1,0,0).
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3(1, 0, 0), {1, 0, 0});
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Inputs outside the range fold by whole turns: -90 + 360 = 270 and 450 - 360 = 90.
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 360}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}}, {{0, 450, 0}, {0, 90, 0}},    {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The tolerance is in degrees, where an error of 1e-5 radians already shows as about 6e-4.
        // The comparison does not wrap, so 359.999 in place of 0 would fail.
        ExpectNear(e, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Gimbal lock still reproduces the rotation.
    Quaternion g = Quaternion::Euler(90, 30, 20);
    // With x at 90 the y and z turns share one axis, so many angle triples give this rotation.
    // Only the rebuilt rotation is compared, not the angles.
    EXPECT_TRUE(Quaternion::Euler(g.eulerAngles()) == g);
}

TEST(QuaternionTest, InverseLookRotationAndFromTo) {
    Quaternion q = Quaternion::Euler(10, 70, -30);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(look * Vector3::forward(), {1, 0, 0});
    ExpectNear(look * Vector3::up(), {0, 1, 0});
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3(1, 0, 0), {0, 1, 0});
    // Opposite directions have a zero cross product and so no unique axis. Only the end point is
    // checked.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 90)), 90.0f, 1e-3f);
    ExpectNear(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.5f).eulerAngles(),
               {0, 0, 45});
}

TEST(MatrixTest, TrsInverseAndDeterminant) {
    Matrix4 m = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    // Scale acts first, then rotation, then translation: (1,0,0) -> (2,0,0) -> (0,2,0) -> (1,4,3).
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 4, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({1, 4, 3}), {1, 0, 0});
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);
    // A direction takes the scale and the rotation but not the translation.
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 2, 0});
    // A zero scale on one axis makes the matrix singular, and the expected inverse is then the
    // zero matrix.
    EXPECT_TRUE(Matrix4::Scale({0, 1, 1}).inverse() == Matrix4::zero());
    // A permutation matrix needs pivoting.
    Matrix4 perm = Matrix4::zero();
    perm(0, 1) = perm(1, 0) = perm(2, 3) = perm(3, 2) = 1.0f;
    EXPECT_TRUE(perm.inverse() == perm);
}

TEST(VectorTest, EqualityAndNormalizeThresholds) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    // A gap of 0.001 squares to 1e-6, well above the 1e-10 limit.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Vector2(1e-6f, 0).normalized() == Vector2::zero());
    EXPECT_TRUE(Vector2(3, 4).normalized() == Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector3(1.5f, -2, 0.126f).ToString(), "(1.50, -2.00, 0.13)");
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {10, 0}, 3) == Vector2(3, 0));
    // The step of 3 is longer than the distance of 1, so the result stops at the target.
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {1, 0}, 3) == Vector2(1, 0));
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
