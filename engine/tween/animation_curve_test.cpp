#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, DefaultCurveGivesT) {
    const AnimationCurve c = AnimationCurve::Default();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.73f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-6f) << t;
    EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, ClampedOutsideTheKeys) {
    const AnimationCurve c({{1.0f, 2.0f, 0.0f, 5.0f}, {3.0f, -1.0f, 5.0f, 0.0f}});
    EXPECT_EQ(c.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(-100.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(3.5f), -1.0f);
    EXPECT_EQ(c.Evaluate(1e9f), -1.0f);
}

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    // Flat tangents: the smoothstep 3u^2 - 2u^3 scaled to the values.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_NEAR(flat.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 10.0f * (3 * 0.0625 - 2 * 0.015625), 1e-5f);
    // Tangents are slopes per unit of time: the segment length scales them.
    const AnimationCurve slope({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f, 0.0f}});
    // u = 0.5: h10 * m0 + h11 * m1 = 0.125 * 4 - 0.125 * 4 = 0.
    EXPECT_NEAR(slope.Evaluate(1.0f), 0.0f, 1e-6f);
    // u = 0.25: h10 = 0.140625, h11 = -0.046875, m0 = m1 = 4.
    EXPECT_NEAR(slope.Evaluate(0.5f), 0.140625f * 4 - 0.046875f * 4, 1e-6f);
}

TEST(AnimationCurveTest, ThreeKeysPassThroughEveryKey) {
    const AnimationCurve c({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_NEAR(c.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.75f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, EdgeCases) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.3f, 7.0f, 0.0f, 0.0f}}).Evaluate(0.0f), 7.0f);
    // An infinite tangent holds the earlier key's value (a step).
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
    // Keys given out of order (as data may hold them) evaluate as if sorted.
    AnimationCurve unsorted;
    unsorted.keys = {{1.0f, 1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    EXPECT_NEAR(unsorted.Evaluate(0.4f), 0.4f, 1e-6f);
    // AddKey keeps time order.
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(c.AddKey({0.5f, 3.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(c.Evaluate(0.5f), 3.0f);
    EXPECT_EQ(c.length(), 3);
}

TEST(AnimationCurveTest, ReadsFromFieldJson) {
    const TypeInfo* type = TypeRegistry::Instance().Find<AnimationCurve>();
    ASSERT_NE(type, nullptr);
    AnimationCurve c;
    JsonReadContext ctx;
    const Json j = Json::parse(
        R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1},{"time":1,"value":1,"inTangent":1,"outTangent":0}]})");
    ASSERT_TRUE(FieldsFromJson(*type, &c, j, ctx));
    ASSERT_EQ(c.length(), 2);
    EXPECT_NEAR(c.Evaluate(0.3f), 0.3f, 1e-6f);
}

}  // namespace
}  // namespace engine
