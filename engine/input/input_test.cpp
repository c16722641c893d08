/*
 * Checks that injected pointer, key and wheel events turn into the state that Input and the
 * world's InputState report. Each test queues events, calls world.Step() to apply them and then
 * reads the result. Down and up edges last for one step while a held button or key persists until
 * its release, so the number of steps between an injection and an expectation is part of what is
 * tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_injector.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so queued events and held buttons do not carry
    // over. The injector and Input take no world argument and must find this one as the current
    // world.
    World world;
};

TEST_F(InputTest, MouseButtonsMapToPointerIdsAndStateHoldsForTheFrame) {
    struct Case {
        int pointerId, button;
    };
    // Each pass ends with its button released; one left held would fail the next pass's check of
    // the other buttons.
    for (Case c : {Case{-1, 0}, Case{-2, 1}, Case{-3, 2}}) {
        InputInjector::PointerDown(c.pointerId, {10, 20});
        world.Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << c.pointerId;
        EXPECT_TRUE(Input::GetMouseButton(c.button));
        for (int other = 0; other < 3; ++other) {
            if (other != c.button) {
                EXPECT_FALSE(Input::GetMouseButton(other));
            }
        }
        // A step without new events separates the one-frame edge from the held state.
        world.Step();
        EXPECT_FALSE(Input::GetMouseButtonDown(c.button));
        EXPECT_TRUE(Input::GetMouseButton(c.button));
        InputInjector::PointerUp(c.pointerId, {12, 22});
        world.Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button));
        EXPECT_FALSE(Input::GetMouseButton(c.button));
        EXPECT_EQ(Input::mousePosition(), Vector3(12, 22, 0));
    }
    EXPECT_EQ(MousePointerId(2), -3);
}

TEST_F(InputTest, FirstTouchDrivesButtonZeroAndTouchesAreListed) {
    InputInjector::PointerDown(0, {100, 100});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Both events land in the same step: finger 5 begins while finger 0 moves from x 100 to 110, a
    // delta of 10.
    InputInjector::PointerDown(5, {300, 300});
    InputInjector::PointerMove(0, {110, 100});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(10, 0));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 100, 0)) << "the second touch does not move the mouse";
    // The second touch lifting leaves button 0 held.
    InputInjector::PointerUp(5, {300, 300});
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    InputInjector::PointerUp(0, {110, 100});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A lifted touch is still listed, as Ended, in the step of its release and goes one step
    // later.
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysAndBack) {
    InputInjector::KeyDown(KeyCode::Space);
    InputInjector::Back();
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing new is queued here: Back() already queued the release of Escape for this second
    // step.
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    InputInjector::KeyUp(KeyCode::Space);
    InputInjector::Key(KeyCode::Return);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
}

TEST_F(InputTest, DragSpreadsOverFramesAndPointersReportMovement) {
    // Down at x 0 in step one, moves to 10, 20 and 30 in steps two to four, up in step five.
    InputInjector::Drag({0, 0}, {30, 0}, 3);
    world.Step();
    auto p = world.input().pointers();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].downThisFrame);
    for (float x : {10.0f, 20.0f, 30.0f}) {
        world.Step();
        p = world.input().pointers();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].position == Vector2(x, 0));
        EXPECT_TRUE(p[0].delta == Vector2(10, 0));
    }
    world.Step();
    p = world.input().pointers();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].upThisFrame);
    EXPECT_EQ(world.input().frameEvents().size(), 1u);
    world.Step();
    EXPECT_TRUE(world.input().pointers().empty());
    EXPECT_FALSE(world.input().pendingEvents());
}

TEST_F(InputTest, StrayUpAndScroll) {
    InputInjector::PointerUp(-1, {5, 5});  // no down: ignored
    // Scrolls queued for the same step add up, 2 + 1 = 3, and the sum does not carry into the next
    // step.
    InputInjector::Scroll({0, 2});
    InputInjector::Scroll({0, 1});
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::mouseScrollDelta() == Vector2(0, 3));
    world.Step();
    EXPECT_TRUE(Input::mouseScrollDelta() == Vector2(0, 0));
}

}  // namespace
}  // namespace engine
