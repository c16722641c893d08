/*
 * Tests the digit reel, plus the visibility events of RendererEvent. Most reel tests build a root
 * with a reel and its digits, move the target through the public calls, advance frames with Step,
 * and compare index, state and the recorded events. The fixture's events vector is shared by all
 * reels made in one test, so tests that build several reels switch each one off when done.
 */
#include "framework/effect/roll_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/effect/renderer_event.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class RollObjectTest : public testing::FrameworkTest {
  protected:
    RollObject* MakeReel(int digits, float spacing, int index) {
        engine::SceneObject* root = world().CreateObject("roll");
        // Stays off until the fields are set, because OnCreate reads digiParent, spacing and
        // index.
        root->SetActive(false);
        engine::SceneObject* reel = world().CreateObject("reel", &root->transform());
        // An odd starting place, so that the creation test shows the reel being moved away from
        // it.
        reel->transform().SetLocalPosition({5, 5, 5});
        for (int i = 0; i < digits; ++i) world().CreateObject("d" + std::to_string(i), &reel->transform());
        auto* roll = root->AddComponent<RollObject>();
        roll->spacing = spacing;
        roll->index = index;
        roll->digiParent = reel->transform();
        // Added before the root is switched on, so an event raised during creation would be
        // recorded too.
        roll->OnRollObjectEvent.Add(engine::Delegate<RollObjectEventType>(
            [this](const RollObjectEventType& t) { events.push_back(t); }));
        root->SetActive(true);
        return roll;
    }
    std::vector<RollObjectEventType> events;
};

TEST_F(RollObjectTest, CreationPlacesDigitsAndSelects) {
    RollObject* roll = MakeReel(10, 1.0f, 9);
    EXPECT_EQ(roll->digiList.size(), 10u);
    // -1 * (9 - 2) = -7.
    EXPECT_EQ(roll->digiParent->localPosition(), engine::Vector3(0, -7, 0)) << "jumped to digit 9";
    // 8 - 7 = 1 lies within the half span of 5.
    EXPECT_EQ(roll->digiList[9]->localPosition(), engine::Vector3(-0.08f, 8, 0)) << "inside the span: stays";
    // -1 - 7 = -8 lies below -5, so one reel length of 10 is added.
    EXPECT_FLOAT_EQ(roll->digiList[0]->localPosition().y, 9.0f) << "wrapped from -1 to the top of the reel";
    EXPECT_EQ(roll->index, 9);
    EXPECT_TRUE(events.empty());
}

TEST_F(RollObjectTest, StepsAcrossTheEndsAndStates) {
    RollObject* roll = MakeReel(10, 1.0f, 9);
    // The target goes from -7 to -8, which gives 2 + 8 = 10 and wraps to digit 0. The event must
    // be Next even though the index falls.
    roll->Next();
    Step();
    EXPECT_EQ(roll->index, 0);
    EXPECT_EQ(roll->RollObjectStateing(), RollObjectState::Min);
    // Back at -7 the digit is 9 again, reported as Last although the index rises.
    roll->Last();
    Step();
    EXPECT_EQ(roll->index, 9);
    EXPECT_EQ(roll->RollObjectStateing(), RollObjectState::Max);
    roll->Last();
    Step();
    EXPECT_EQ(roll->index, 8);
    EXPECT_EQ(roll->RollObjectStateing(), RollObjectState::Normal);
    const std::vector<RollObjectEventType> expected = {RollObjectEventType::Next, RollObjectEventType::Last,
                                                       RollObjectEventType::Last};
    EXPECT_EQ(events, expected);
}

TEST_F(RollObjectTest, ReelGlidesTowardTarget) {
    RollObject* roll = MakeReel(10, 1.0f, 5);
    roll->Next();
    Step();
    // The reel starts at -3 for digit 5 and heads for -4, so one frame leaves it at about -3.17.
    const float y = roll->digiParent->localPosition().y;
    EXPECT_LT(y, -3.0f);
    EXPECT_GT(y, -4.0f) << "one frame covers a sixth of the way";
    // Each frame leaves five sixths of the distance, so after 120 frames what remains is far below
    // the tolerance.
    Step(120);
    EXPECT_NEAR(roll->digiParent->localPosition().y, -4.0f, 1e-3f);
}

TEST_F(RollObjectTest, SettlesOnNearestDigit) {
    struct Case {
        float past;
        int index;
        const char* what;
    };
    // From the target -3 the drags give -2.6, -2.5 and -3.6, which settle at -3, -2 and -4, that
    // is digits 5, 4 and 6.
    const Case cases[] = {{0.4f, 5, "0.4 steps back settles back"},
                          {0.5f, 4, "exactly half a step takes the higher position"},
                          {-0.6f, 6, "0.6 steps forward settles forward"}};
    for (const auto& c : cases) {
        events.clear();
        RollObject* roll = MakeReel(10, 1.0f, 5);
        roll->AddYSize(c.past);
        roll->OnEnd();
        EXPECT_EQ(roll->index, c.index) << c.what;
        ASSERT_FALSE(events.empty()) << c.what;
        // Only the last event is checked, because a change of digit puts a step event ahead of
        // End.
        EXPECT_EQ(events.back(), RollObjectEventType::End) << c.what;
        roll->sceneObject().SetActive(false);
    }
}

// 0.45 has no exact float form, so dividing the target by it may land just under a whole number.
// Without the snap in SelectedFromTarget, truncation could then pick the digit before and raise a
// false step.
TEST_F(RollObjectTest, FractionalSpacingKeepsTheSelectedDigit) {
    for (int i = 0; i < 10; ++i) {
        RollObject* roll = MakeReel(10, 0.45f, i);
        Step();
        EXPECT_EQ(roll->index, i) << "spacing 0.45";
        // Keeps this reel from being updated by the Step calls of later rounds.
        roll->sceneObject().SetActive(false);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(RollObjectTest, EditorListHearsStepsOnlyWhileEnabled) {
    RollObject* roll = MakeReel(10, 1.0f, 3);
    std::vector<RollObjectEventType> heard;
    // This listener sits on rollObjectEvent, which is fed only by the forwarder, while events
    // listens to OnRollObjectEvent directly.
    roll->rollObjectEvent.AddListener(engine::Delegate<RollObjectEventType>(
        [&](const RollObjectEventType& t) { heard.push_back(t); }));
    roll->Next();
    Step();
    EXPECT_EQ(heard.size(), 1u);
    roll->SetEnabled(false);
    roll->SetIndex(7);
    EXPECT_EQ(heard.size(), 1u) << "the forwarder is off while disabled";
    EXPECT_EQ(events.back(), RollObjectEventType::Next) << "SetIndex jumps without a step";
}

TEST_F(RollObjectTest, RendererEventPassesVisibility) {
    engine::SceneObject* cam = world().CreateObject("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographic(true);
    engine::SceneObject* o = world().CreateObject("shown");
    o->AddComponent<engine::Renderer>();
    auto* ev = o->AddComponent<RendererEvent>();
    int shown = 0, hidden = 0;
    ev->On_BecameVisible.Add(engine::Delegate<>([&] { ++shown; }));
    ev->On_BecameInvisible.Add(engine::Delegate<>([&] { ++hidden; }));
    Step();
    EXPECT_EQ(shown, 1);
    // Far to the side of the orthographic view, so the next frame should report the renderer as
    // invisible.
    o->transform().SetPosition({1000, 0, 0});
    Step();
    EXPECT_EQ(hidden, 1);
    // Still 1: leaving the view must not raise the visible event again.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace VyrGame
