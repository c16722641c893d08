/*
 * Seeds the engine's random generator so that shake paths repeat, then checks the shape of the
 * drawn path and the motion of a vector along it. Make() ties a shake to the fixture's v, with
 * base holding the resting value that the offsets are added to.
 */
#include "engine/tween/shake_tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/math/math_util.h"
#include "engine/math/random.h"

namespace engine {
namespace {

class ShakeTweenTest : public ::testing::Test {
  protected:
    ShakeTweenTest() { world.loop().SetStep(0.1); }

    std::shared_ptr<ShakeTween> Make(float duration, const Vector3& strength, int vibrato, float randomness,
                                     bool fade) {
        OffsetBinding b;
        b.capture = [this] { base = v; };
        b.apply = [this](const Vector3& o) { v = base + o; };
        b.restore = [this] { v = base; };
        return Shake(b, duration, strength, vibrato, randomness, fade);
    }
    // The direction in the x-y plane, in degrees. It matches the drawn angle only when the x and y
    // strengths are equal.
    static float AngleOf(const Vector3& p) { return std::atan2(p.y, p.x) * 180.0f / 3.14159265f; }

    LogCapture log;
    World world;
    Vector3 base;
    Vector3 v;
};

TEST_F(ShakeTweenTest, PathHasVibratoPointsPerSecondFadingToNothing) {
    Random::InitState(3);
    auto s = Make(0.5f, Vector3(10, 10, 0), 10, 30.0f, true);
    const std::vector<Vector3>& path = s->path();
    ASSERT_EQ(path.size(), 7u);  // start, 5 draws, end
    EXPECT_EQ(path.front(), Vector3::zero());
    EXPECT_EQ(path.back(), Vector3::zero());
    // The first and last points are zero and have no direction, so only the drawn ones are
    // checked.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        // Cosine and sine share the strength 10, so the length is 10 times the fade: about 8.33 at
        // i = 1.
        const float amp = 10.0f * (1.0f - static_cast<float>(i) / 6.0f);
        EXPECT_NEAR(path[i].magnitude(), amp, 1e-4f) << i;
        if (i > 1) {
            // Each direction turns about 180 degrees, give or take the randomness.
            const float turn = std::abs(math::DeltaAngle(AngleOf(path[i - 1]), AngleOf(path[i]) + 180.0f));
            EXPECT_LE(turn, 30.0f + 1e-3f) << i;
        }
    }
}

TEST_F(ShakeTweenTest, NoRandomnessAlternatesAndNoFadeKeepsTheStrength) {
    Random::InitState(5);
    auto s = Make(0.3f, Vector3(2, 2, 0), 10, 0.0f, false);
    const auto& path = s->path();
    ASSERT_EQ(path.size(), 5u);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) EXPECT_NEAR(path[i].magnitude(), 2.0f, 1e-5f);
    // Without randomness each turn is exactly half a circle, so neighbouring points cancel out.
    EXPECT_NEAR((path[1] + path[2]).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((path[2] + path[3]).magnitude(), 0.0f, 1e-5f);
}

TEST_F(ShakeTweenTest, TheSameSeedGivesTheSamePath) {
    Random::InitState(11);
    const std::vector<Vector3> first = Make(1.0f, Vector3(1, 1, 1), 10, 90.0f, true)->path();
    // Drawing the first path moved the generator on, so it has to be seeded again.
    Random::InitState(11);
    const std::vector<Vector3> second = Make(1.0f, Vector3(1, 1, 1), 10, 90.0f, true)->path();
    EXPECT_EQ(first, second);
}

TEST_F(ShakeTweenTest, MovesThroughThePathAndEndsExactlyAtTheStart) {
    Random::InitState(7);
    v = Vector3(0.1f, 0.2f, 0.3f);
    const Vector3 start = v;
    auto s = Make(0.3f, Vector3(5, 5, 0), 10, 90.0f, true);  // 3 draws: a point every 0.075 s
    world.Step();
    const auto& path = s->path();
    // 0.1 s divided by 0.075 s is 1.333 segments, one third of the way from point 1 to point 2.
    const Vector3 expected = start + Vector3::LerpUnclamped(path[1], path[2], 1.0f / 3.0f);
    EXPECT_NEAR((v - expected).magnitude(), 0.0f, 1e-4f);
    world.Step(2);
    EXPECT_TRUE(s->IsComplete());
    // Exact comparison is intended: no rounding from the offsets may remain in the value.
    EXPECT_EQ(v.x, start.x);
    EXPECT_EQ(v.y, start.y);
    EXPECT_EQ(v.z, start.z);
}

}  // namespace
}  // namespace engine
