/*
 * Checks the punch factor on its own and then a whole punch driven through a stepped World. The
 * binding lambdas keep the resting value in one variable and write resting value plus offset into
 * another, so the test can compare the moved vector with its start.
 */
#include "engine/tween/punch_tween.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"

namespace engine {
namespace {

TEST(PunchTweenTest, FactorFollowsTheFormula) {
    struct Case {
        double u;
        int vibrato;
        double elasticity;
        double expected;
    };
    // With vibrato 3 the wave makes three full periods over u, so crests fall at 1/12 and 5/12 and
    // a trough at 3/12, under an envelope of 1 - u.
    const Case cases[] = {
        {0.0, 3, 1.0, 0.0},
        {1.0, 3, 1.0, 0.0},
        {1.0 / 12.0, 3, 1.0, 11.0 / 12.0},  // first crest: sin = 1
        {3.0 / 12.0, 3, 1.0, -9.0 / 12.0},  // first trough: sin = -1
        {3.0 / 12.0, 3, 0.5, -4.5 / 12.0},  // troughs scaled by the elasticity
        {3.0 / 12.0, 3, 0.0, 0.0},
        {5.0 / 12.0, 3, 0.25, 7.0 / 12.0},  // crests are not
        {0.5, 0, 1.0, 0.0},                 // no vibration, no motion
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PunchFactor(c.u, c.vibrato, c.elasticity), c.expected, 1e-12)
            << "u " << c.u << " vibrato " << c.vibrato << " elasticity " << c.elasticity;
}

TEST(PunchTweenTest, PunchesAVectorAndLoopsBackToTheStart) {
    LogCapture log;
    World world;
    world.loop().SetStep(0.025);
    Vector3 base(2, 2, 2);
    Vector3 v = base;
    OffsetBinding b;
    b.capture = [&] { base = v; };
    b.apply = [&](const Vector3& o) { v = base + o; };
    b.restore = [&] { v = base; };
    auto p = Punch(b, Vector3(1, 0, -1), 0.3f, 3, 0.5f);
    p->SetLoops(2);
    world.Step();  // u = 1/12: the first crest
    EXPECT_NEAR(v.x, 2.0f + 11.0f / 12.0f, 1e-5f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_NEAR(v.z, 2.0f - 11.0f / 12.0f, 1e-5f);
    // Twelve steps of 0.025 make 0.3 s, one whole loop.
    world.Step(11);  // end of the first loop
    EXPECT_EQ(v, base);
    world.Step(12);
    EXPECT_TRUE(p->IsComplete());
    EXPECT_EQ(v.x, 2.0f);
    EXPECT_EQ(v.z, 2.0f);
}

TEST(PunchTweenTest, NegativeVibratoIsRefused) {
    LogCapture log;
    World world;
    Vector3 v;
    // The offset is written straight to v, so no start value needs capturing.
    OffsetBinding b{[] {}, [&](const Vector3& o) { v = o; }, [&] { v = Vector3(); }};
    Punch(b, Vector3(1, 1, 1), 1.0f, -2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Punch vibrato must be zero or more, got -2"));
}

}  // namespace
}  // namespace engine
