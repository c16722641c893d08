/*
 * Runs transform tweens in a small world and compares the transform with values worked out by
 * hand. Each test gets a new world holding one object, starts tweens on it, steps the world a
 * counted number of times and reads the transform back. The steps have a fixed length, so a step
 * count stands for a known time.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/math/random.h"

namespace engine {
namespace {

class TransformTweensTest : public ::testing::Test {
  protected:
    // With steps of 0.1 s, five are half of a one second tween and ten complete it.
    TransformTweensTest() {
        world.loop().SetStep(0.1);
        t = &world.CreateObject("T")->transform();
    }
    // Declared before the world, so it is built first and destroyed last and is there for the
    // world's whole life.
    LogCapture log;
    World world;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, PositionScaleAndRotation) {
    t->SetLocalPosition(Vector3(1, 2, 3));
    TweenLocalPosition(*t, Vector3(3, 4, 5), 1.0f)->SetEase(Ease::Linear);
    TweenLocalScale(*t, 3.0f, 1.0f)->SetEase(Ease::Linear);
    // This tween keeps the default OutQuad ease, so it is not at half its angle after five steps
    // and only its end is checked.
    auto turn = TweenLocalRotation(*t, Quaternion::Euler(0, 0, 90), 1.0f);
    world.Step(5);
    EXPECT_EQ(t->localPosition(), Vector3(2, 3, 4));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    world.Step(5);
    EXPECT_EQ(t->localPosition(), Vector3(3, 4, 5));
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(turn->target(), TweenTarget(t));
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    t->SetLocalPosition(Vector3(0, 0, 7));
    TweenLocalPositionX(*t, 10.0f, 1.0f)->SetEase(Ease::Linear);
    TweenLocalPositionY(*t, -10.0f, 0.5f)->SetEase(Ease::Linear);
    world.Step(5);
    // X is half way to 10 while Y, half as long, has just ended; z keeps its 7 because both
    // setters read it back.
    EXPECT_EQ(t->localPosition(), Vector3(5, -10, 7));
}

TEST_F(TransformTweensTest, WorldMoveUnderAParent) {
    Transform& parent = world.CreateObject("P")->transform();
    parent.SetLocalPosition(Vector3(100, 0, 0));
    parent.SetLocalScale(Vector3(2, 2, 2));
    t->SetParent(&parent, false);
    TweenPosition(*t, Vector3(110, 10, 0), 1.0f)->SetEase(Ease::Linear);
    world.Step(10);
    EXPECT_EQ(t->position(), Vector3(110, 10, 0));
    // The parent's offset and scale are undone: (110 - 100) / 2 = 5 and (10 - 0) / 2 = 5.
    EXPECT_EQ(t->localPosition(), Vector3(5, 5, 0));
}

TEST_F(TransformTweensTest, PunchScaleSwingsAndEndsExactlyAtTheStart) {
    world.loop().SetStep(1.0 / 60.0);
    t->SetLocalScale(Vector3(1, 1, 1));
    bool completed = false;
    auto punch = PunchLocalScale(*t, Vector3(1.05f, 1.05f, 1.05f), 0.3f, 3, 1.0f);
    punch->OnComplete([&] { completed = true; });
    float peak = 1.0f;
    float low = 1.0f;
    // 0.3 s is 18 steps of 1/60 s, so after 17 the punch is still running and the next step ends
    // it.
    for (int i = 0; i < 17; ++i) {
        world.Step();
        peak = std::max(peak, t->localScale().x);
        low = std::min(low, t->localScale().x);
    }
    EXPECT_FALSE(completed);
    EXPECT_GT(peak, 1.8f);  // first lobe: 1.05 x (1 - 1/12) at u = 1/12
    EXPECT_LT(low, 0.5f);   // elasticity 1: the back swing is full
    world.Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(t->localScale().y, 1.0f);
    EXPECT_EQ(t->localScale().z, 1.0f);
}

TEST_F(TransformTweensTest, ShakeRotationTurnsAboutZAndEndsExactlyAtTheStart) {
    Random::InitState(42);
    t->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    const Quaternion start = t->localRotation();
    // 0.2 s is two steps: the first shows the shake half way, the second ends it.
    auto shake = ShakeLocalRotation(*t, 0.2f, 40.0f, 10, 90.0f, true);
    world.Step();
    EXPECT_NE(t->localRotation(), start);
    const Vector3 e = t->localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_LE(std::abs(Quaternion::Angle(t->localRotation(), start)), 40.0f + 1e-3f);
    world.Step();
    EXPECT_TRUE(shake->IsComplete());
    const Quaternion end = t->localRotation();
    EXPECT_EQ(end.x, start.x);
    EXPECT_EQ(end.y, start.y);
    EXPECT_EQ(end.z, start.z);
    EXPECT_EQ(end.w, start.w);
}

TEST_F(TransformTweensTest, TweensDieWithTheirTransformWithoutTouchingIt) {
    bool completed = false;
    bool killed = false;
    auto move = TweenLocalPosition(*t, Vector3(1, 1, 1), 1.0f);
    move->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    world.Step();
    DestroyNow(&t->sceneObject());
    // 20 steps are 2 s, twice the tween's length, so a tween that survived its target would
    // complete within them.
    world.Step(20);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
