/*
 * UpdateRender is called directly to check the exact arithmetic of single steps, and frames are
 * stepped where the physics callback and its conditions matter. The last test checks the angle
 * helper on its own.
 */
#include "framework/ui/vyr_follow_target.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "framework/testing/framework_fixture.h"
#include "framework/tool/vyr_tool.h"

namespace VyrGame {
namespace {

class FollowTest : public testing::FrameworkTest {
  protected:
    // The target stands at (10, -5, 2.5) and the follower at the origin with default settings.
    // They are not linked yet; each test that needs it calls StartFollow.
    void SetUp() override {
        FrameworkTest::SetUp();
        target_ = world().CreateObject("Target");
        target_->transform().SetPosition(engine::Vector3(10.0f, -5.0f, 2.5f));
        follower_ = world().CreateObject("Follower")->AddComponent<VyrFollowTarget>();
    }
    engine::SceneObject* target_ = nullptr;
    VyrFollowTarget* follower_ = nullptr;
};

TEST_F(FollowTest, DefaultsCloseAFifthOfTheDistancePerStepWithoutTurning) {
    target_->transform().SetEulerAngles(engine::Vector3(0, 0, 90));
    follower_->StartFollow(target_);
    follower_->UpdateRender(false);  // 10 per second x 0.02 s
    EXPECT_EQ(follower_->transform().position(), engine::Vector3(2.0f, -1.0f, 0.5f));
    follower_->UpdateRender(false);
    engine::Vector3 p = follower_->transform().position();
    // The second step closes a fifth of what is left, not of the whole way: 2 + 0.2 x 8 = 3.6, and
    // -1 - 0.2 x 4 = -1.8.
    EXPECT_NEAR(p.x, 3.6f, 1e-5f);
    EXPECT_NEAR(p.y, -1.8f, 1e-5f);
    // The target is turned by 90 degrees, but no angle is followed by default.
    EXPECT_EQ(follower_->transform().eulerAngles(), engine::Vector3());
    EXPECT_NEAR(follower_->GetDistance(), engine::Vector3::Distance(p, target_->transform().position()), 1e-5f);
}

TEST_F(FollowTest, AxesOffsetAndTheShortWayRound) {
    follower_->StartFollow(target_);
    follower_->followY = false;
    follower_->offset = engine::Vector3(1.0f, 1.0f, 0.0f);
    follower_->followAngleZ = true;
    follower_->transform().SetEulerAngles(engine::Vector3(0, 0, 10));
    target_->transform().SetEulerAngles(engine::Vector3(0, 0, 350));

    follower_->UpdateRender(false);
    engine::Vector3 p = follower_->transform().position();
    // The offset moves the goal to x = 11, and a fifth of that is 2.2.
    EXPECT_NEAR(p.x, 2.2f, 1e-5f);
    // followY is off, so neither the target's -5 nor the offset's 1 reaches this axis.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(follower_->transform().eulerAngles().z, 8.0f, 1e-3f);  // 10 -> -10, not up to 350

    follower_->UpdateRender(true);
    EXPECT_NEAR(follower_->transform().position().x, 11.0f, 1e-5f);
    // The goal of -10 is read back as 350, the same direction.
    EXPECT_NEAR(follower_->transform().eulerAngles().z, 350.0f, 1e-3f);
}

TEST_F(FollowTest, FollowsOnPhysicsStepsOnlyWithATargetWhileEnabled) {
    // No target has been set yet, so the frames pass without movement.
    Step(10);
    EXPECT_EQ(follower_->transform().position(), engine::Vector3());
    follower_->StartFollow(target_);
    follower_->SetEnabled(false);
    Step(10);
    EXPECT_EQ(follower_->transform().position(), engine::Vector3());
    follower_->SetEnabled(true);
    Step(10);
    float x = follower_->transform().position().x;
    EXPECT_GT(x, 0.0f);
    // Each step closes only part of the gap, so the follower is still short of the target's x of
    // 10.
    EXPECT_LT(x, 10.0f);

    follower_->InitFollowY(3.0f);
    // Checked before another step, which would pull the follower towards the target again. The
    // offset is zero here.
    EXPECT_EQ(follower_->transform().position(), engine::Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(FollowTest, NearestRotationCases) {
    struct Case {
        float current, goal, expected;
    };
    // The edge cases: an exact half turn from 0 to 180 resolves to -180, and 300 towards -90 gives
    // 270, which is 30 degrees away instead of 390.
    const Case cases[] = {{10, 350, -10}, {350, 10, 10}, {0, 180, -180}, {5, 0, 0}, {0, -90, -90}, {300, -90, 270}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(VyrTool::GetNearestRotation(c.current, c.goal), c.expected)
            << c.current << " -> " << c.goal;
    }
}

}  // namespace
}  // namespace VyrGame
