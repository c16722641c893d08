/*
 * Checks how the bar rounds, clamps, places its thumb, notifies and converts pointers, then how
 * the slider turns pointer events into values and callbacks. The fixture sets up an orthographic
 * camera and assembles a bar from a root, a background carrying the track and a thumb. A test
 * fills in the fields and then calls Step, because placement, notification and listener wiring
 * begin with the bar's first frame. Slider tests hand pointer events straight to the wired
 * UIEventListener, so no hit testing takes part. The default track is 4 units long, from x = -2 to
 * 2, so value 0.25 lies at -1.
 */
#include "framework/ui/vyr_ui_progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/ui_event_listener.h"
#include "framework/ui/vyr_ui_slider.h"

namespace VyrGame::testing {

// A scene-data listener target for onChange.
class ChangeCounter : public engine::Component {
  public:
    int count = 0;
    // Starts outside the bar's 0 to 1 range, so a value that was never recorded cannot pass for a
    // real one.
    float seen = -1.0f;
    VyrUIProgressBar* bar = nullptr;
    void Count() {
        ++count;
        if (bar != nullptr) seen = bar->value();
        // current names the bar only while its onChange runs, so this has to be checked from
        // inside a listener. The bar pointer must be set before the first raise, or the check
        // compares against null.
        EXPECT_EQ(VyrUIProgressBar::current, bar);
    }
};

}  // namespace VyrGame::testing

// The persistent call in BindCounter knows its method only by the string "Count", so the name has
// to be registered here and stay the same in both places.
ENGINE_REFLECT(VyrGame::testing::ChangeCounter, "VyrGame.testing.ChangeCounter") {
    t.Method("Count", &VyrGame::testing::ChangeCounter::Count);
}

namespace VyrGame {
namespace {

using Fill = VyrUIProgressBar::FillDirection;

class ProgressBarTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // 100 screen pixels per world unit, world (0, 0) at the screen centre.
        engine::SceneObject* cam = world().CreateObject("MainCamera");
        cam->SetTag("Main");
        cam->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->SetOrthographic(true);
        // The orthographic size is half the visible height: 10.8 units over 1080 pixels give the
        // 100 pixels per unit.
        camera_->SetOrthographicSize(5.4f);
    }

    // A bar with a track of `size` on a background child and a thumb child.
    // Components are added before the first frame; call Step() to start it.
    template <class T = VyrUIProgressBar>
    T* MakeBar(engine::Vector2 size = {4.0f, 1.0f}, Fill fill = Fill::LeftToRight, bool thumbCollider = false) {
        engine::SceneObject* go = world().CreateObject("Bar");
        go->AddComponent<engine::BoxShape2D>();  // the bar's own hit area
        engine::SceneObject* bg = world().CreateObject("Background", &go->transform());
        bg->AddComponent<engine::BoxShape2D>()->SetSize(size);
        engine::SceneObject* knob = world().CreateObject("Thumb", &go->transform());
        // A place well off the track shows whether the thumb was ever moved. Placement sets only
        // the coordinate along the bar's axis, so the other one is expected to stay at 9.
        knob->transform().SetLocalPosition(engine::Vector3(9.0f, 9.0f, 0.0f));
        // The slider wires a listener to the thumb only when the thumb has a collider, so tests of
        // thumb dragging must ask for one.
        if (thumbCollider) knob->AddComponent<engine::BoxShape2D>();
        T* bar = go->AddComponent<T>();
        bar->background = engine::Ref<engine::SceneObject>(bg);
        bar->thumb = engine::Ref<engine::Transform>(&knob->transform());
        bar->fillDirection = fill;
        return bar;
    }
    testing::ChangeCounter* BindCounter(VyrUIProgressBar* bar) {
        auto* counter = world().CreateObject("Counter")->AddComponent<testing::ChangeCounter>();
        counter->bar = bar;
        // Bound as a persistent call because that is the kind of listener a later change of value
        // looks for; one added with AddListener would hear the first frame only.
        bar->onChange.AddPersistentCall({engine::Ref<engine::Object>(counter), "", "Count", {}});
        return counter;
    }
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        engine::Vector3 s = camera_->WorldToScreen(world);
        return {s.x, s.y};
    }
    // Only the position is filled in, as the slider's handlers read nothing else from the event.
    engine::PointerEventData PointerAt(const engine::Vector3& world) const {
        engine::PointerEventData e;
        e.position = ScreenOf(world);
        return e;
    }
    // Converts to whole frames of 1/60 s, rounding to the nearest. 0.32 s is 19.2 frames, so 19
    // are run, about 0.317 s, which is still past the 0.3 s pan delay.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::Camera* camera_ = nullptr;
};

TEST_F(ProgressBarTest, SteppedValuesRoundHalvesToEven) {
    auto* bar = MakeBar();
    struct Case {
        int steps;
        float raw;
        float value;
        int step;
    };
    // N stops enclose N - 1 intervals, so five stops lie 0.25 apart. Raw 0.375 * 4 = 1.5 goes to
    // the even stop 2 and reads back as 2 / 4 = 0.5, while 0.9 * 4 = 3.6 goes to stop 4. Counts of
    // 0 and 1 leave no interval, so the raw value passes through.
    const Case cases[] = {
        {5, 0.375f, 0.5f, 2},   // 1.5 rounds to 2
        {5, 0.125f, 0.0f, 0},   // 0.5 rounds to 0
        {5, 0.625f, 0.5f, 2},   // 2.5 rounds to 2
        {5, 0.9f, 1.0f, 4},
        {0, 0.3f, 0.3f, -1},    // continuous
        {1, 0.3f, 0.3f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, raw " + std::to_string(c.raw));
        bar->numberOfSteps = c.steps;
        bar->currentValue = c.raw;
        EXPECT_FLOAT_EQ(bar->value(), c.value);
        EXPECT_EQ(bar->CurrentStep(), c.step);
    }
    bar->numberOfSteps = 5;
    EXPECT_FLOAT_EQ(bar->StepPercent(), 0.25f);
    EXPECT_FLOAT_EQ(VyrUIProgressBar::GetStepPercent(1), 0.0f);
    EXPECT_FLOAT_EQ(bar->GetValueByStep(3, 5), 0.75f);
    // A total of 1 has no intervals to divide, so GetValueByStep falls back to the bar's own
    // value: 0.3 * 4 = 1.2 rounds to stop 1, which is 0.25.
    bar->currentValue = 0.3f;
    EXPECT_FLOAT_EQ(bar->GetValueByStep(3, 1), 0.25f);  // the stepped value of the bar itself
    // 0.6 * 4 = 2.4, nearest to stop 2.
    EXPECT_EQ(VyrUIProgressBar::GetStepByValue(5, 0.6f), 2);
}

TEST_F(ProgressBarTest, ThumbPlacementForEachFillDirection) {
    struct Case {
        Fill fill;
        engine::Vector2 size;
        engine::Vector3 thumb;
    };
    // A quarter of the 4-unit track is 1 unit from the end where filling starts: -2 + 1 = -1 for
    // the normal directions, 2 - 1 = 1 for the inverted ones. The 9 on the other axis is the
    // thumb's starting place, left untouched.
    const Case cases[] = {
        {Fill::LeftToRight, {4, 1}, {-1, 9, 0}},
        {Fill::RightToLeft, {4, 1}, {1, 9, 0}},
        {Fill::BottomToTop, {1, 4}, {9, -1, 0}},
        {Fill::TopToBottom, {1, 4}, {9, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill));
        auto* bar = MakeBar(c.size, c.fill);
        bar->currentValue = 0.25f;
        Step();
        EXPECT_EQ(bar->thumb->localPosition(), c.thumb);
    }
}

TEST_F(ProgressBarTest, TheTrackFollowsTheBackgroundsPlaceAndColliderOffset) {
    auto* bar = MakeBar();
    bar->background->transform().SetLocalPosition(engine::Vector3(1.0f, 2.0f, 0.0f));
    bar->background->GetComponent<engine::BoxShape2D>()->SetOffset({0.5f, 0.0f});
    bar->currentValue = 0.0f;
    Step();
    // The rectangle's corner is the background's position plus the collider offset minus half the
    // size: 1 + 0.5 - 2 = -0.5 and 2 - 0.5 = 1.5. Value 0 then puts the thumb on the left edge, x
    // = -0.5.
    EXPECT_EQ(bar->RestricRect(), engine::Rect(-0.5f, 1.5f, 4.0f, 1.0f));
    EXPECT_EQ(bar->thumb->localPosition(), engine::Vector3(-0.5f, 9.0f, 0.0f));
    EXPECT_FALSE(bar->background->GetComponent<engine::BoxShape2D>()->enabled());  // outline only
}

TEST_F(ProgressBarTest, SetClampsStoresEarlyAndMovesOnlyOnAStepChange) {
    auto* bar = MakeBar();
    auto* counter = BindCounter(bar);
    bar->numberOfSteps = 5;
    bar->Set(0.0f, true);
    EXPECT_EQ(bar->thumb->localPosition().x, 9.0f);  // before the first frame: stored only
    EXPECT_EQ(counter->count, 0);

    Step();
    EXPECT_EQ(counter->count, 1);  // the first frame raises onChange once
    EXPECT_EQ(bar->thumb->localPosition().x, -2.0f);

    // 0.1 * 4 = 0.4 rounds to stop 0. The raw value is kept, but since the stop is the same,
    // neither the thumb nor the listeners react.
    bar->Set(0.1f, true);  // still stop 0
    EXPECT_FLOAT_EQ(bar->currentValue, 0.1f);
    EXPECT_EQ(bar->thumb->localPosition().x, -2.0f);
    EXPECT_EQ(counter->count, 1);

    // Clamped to 1, which is stop 4, so the thumb goes to the right end. The new value is stored
    // before onChange runs, which is why the listener sees 1.
    bar->Set(1.7f, true);
    EXPECT_FLOAT_EQ(bar->currentValue, 1.0f);
    EXPECT_EQ(bar->thumb->localPosition().x, 2.0f);
    EXPECT_EQ(counter->count, 2);
    EXPECT_FLOAT_EQ(counter->seen, 1.0f);
    EXPECT_EQ(VyrUIProgressBar::current, nullptr);

    bar->Set(0.5f, false);  // no notice
    EXPECT_EQ(bar->thumb->localPosition().x, 0.0f);
    EXPECT_EQ(counter->count, 2);

    // The count is unchanged although the stop differs; the value is still stored, and the NaN
    // check below relies on that 0.
    bar->SetEnabled(false);  // an inactive bar does not notify
    bar->Set(0.0f, true);
    EXPECT_EQ(counter->count, 2);

    engine::LogCapture log;
    // NaN compares false with any number, so range comparisons alone do not sort it out. The bar
    // has to keep its last value and log the refusal.
    bar->Set(std::nanf(""), true);
    EXPECT_FLOAT_EQ(bar->currentValue, 0.0f);
    EXPECT_TRUE(log.Contains("VyrUIProgressBar: a NaN value is ignored"));
}

TEST_F(ProgressBarTest, CodeListenersAloneHearOnlyTheFirstFrame) {
    auto* bar = MakeBar();
    int heard = 0;
    bar->onChange.AddListener(engine::Delegate<>([&] { ++heard; }));
    Step();
    EXPECT_EQ(heard, 1);
    // The default value is 1, so this is a real change. It stays unheard because no persistent
    // call is bound.
    bar->Set(0.2f, true);
    EXPECT_EQ(heard, 1);
}

TEST_F(ProgressBarTest, SettingAStepOnAContinuousBarIsAnError) {
    auto* bar = MakeBar();
    Step();
    engine::LogCapture log;
    bar->SetCurrentStep(2);
    EXPECT_TRUE(log.Contains("numberOfSteps为0，无法通过step设置value"));
    EXPECT_FLOAT_EQ(bar->currentValue, 1.0f);
    // With five stops, step 1 is 1 / 4 = 0.25. The failed call before this must have left the
    // default value of 1 in place.
    bar->numberOfSteps = 5;
    bar->SetCurrentStep(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(ProgressBarTest, AZeroSizeTrackCountsAsNoTrack) {
    auto* bar = MakeBar({0.0f, 1.0f});
    bar->currentValue = 0.4f;
    Step();
    EXPECT_EQ(bar->thumb->localPosition(), engine::Vector3(9.0f, 9.0f, 0.0f));  // never placed
    // Dividing by a track width of 0 would give infinity or NaN, which could then spread into the
    // stored value. The current value, 0.4, has to come back for this pointer and for the local
    // point below.
    float v = bar->ScreenToValue(ScreenOf({0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(std::isnan(v));
    EXPECT_FLOAT_EQ(v, 0.4f);
    EXPECT_FLOAT_EQ(bar->LocalToValue({1.0f, 0.0f}), 0.4f);
}

TEST_F(ProgressBarTest, PointerValuesAreRightForAMovedOrTurnedBarAndBackground) {
    struct Case {
        const char* name;
        engine::Vector3 barPos;
        float barTurn;
        engine::Vector3 bgPos;
        float bgTurn;
    };
    // The track rectangle lives in the bar's space, so moving the background shifts it, while
    // turning the background must leave the result alone. Moving or turning the bar itself has to
    // cancel out when the pointer is converted.
    const Case cases[] = {
        {"plain", {0, 0, 0}, 0, {0, 0, 0}, 0},
        {"background moved", {0, 0, 0}, 0, {1, 0.5f, 0}, 0},
        {"background turned", {0, 0, 0}, 0, {0.5f, 0, 0}, 30},
        {"bar moved and turned", {2, -1, 0}, 90, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = MakeBar();
        bar->transform().SetPosition(c.barPos);
        bar->transform().SetEulerAngles(engine::Vector3(0, 0, c.barTurn));
        bar->background->transform().SetLocalPosition(c.bgPos);
        bar->background->transform().SetLocalEulerAngles(engine::Vector3(0, 0, c.bgTurn));
        // Placement never touches the thumb's y, so it is lined up with the track here; otherwise
        // the thumb could not meet the pointer below.
        bar->thumb->SetLocalPosition(engine::Vector3(0, c.bgPos.y, 0));
        bar->currentValue = 0.0f;
        Step();

        // A point three quarters along the track, in the bar's space.
        engine::Vector3 local(c.bgPos.x - 2.0f + 3.0f, c.bgPos.y, 0.0f);
        // For the moved background, x = 1 - 2 + 3 = 2: the track runs from -1 to 3 there, and 2 is
        // 3 of its 4 units along, hence 0.75. The small tolerances absorb the trip through screen
        // coordinates.
        engine::Vector3 pointer = bar->transform().TransformPoint(local);
        float v = bar->ScreenToValue(ScreenOf(pointer));
        EXPECT_NEAR(v, 0.75f, 1e-3f);
        bar->Set(v, true);
        engine::Vector3 thumbWorld = bar->thumb->position();
        EXPECT_NEAR(thumbWorld.x, pointer.x, 1e-3f);  // the thumb lands under the pointer
        EXPECT_NEAR(thumbWorld.y, pointer.y, 1e-3f);
    }
}

TEST_F(ProgressBarTest, PansStepOncePerThreeTenthsOfASecond) {
    auto* bar = MakeBar();
    bar->numberOfSteps = 5;
    bar->currentValue = 0.0f;
    Step();
    bar->OnPan({0.01f, 0.0f});  // any positive nudge is one stop
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // No frame has run since the last pan, so game time has not advanced and even a full nudge is
    // dropped.
    bar->OnPan({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);  // too soon
    StepSeconds(0.32f);
    bar->OnPan({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);

    auto* inverted = MakeBar({4, 1}, Fill::RightToLeft);
    inverted->currentValue = 0.5f;
    Step();
    // A nudge to the right runs against a right-to-left fill, so it is subtracted: 0.5 - 0.1 =
    // 0.4.
    inverted->OnPan({0.1f, 0.0f});  // continuous: the nudge itself, against the fill
    EXPECT_FLOAT_EQ(inverted->currentValue, 0.4f);
    inverted->SetEnabled(false);
    inverted->OnPan({0.1f, 0.0f});
    EXPECT_FLOAT_EQ(inverted->currentValue, 0.4f);
}

// --- slider ---

TEST_F(ProgressBarTest, SliderTrackPressesSetTheValueAndRaiseTheirLists) {
    auto* slider = MakeBar<VyrUISlider>();
    std::vector<std::string> events;
    // The slider invokes these lists directly, so code listeners are enough here, unlike with
    // onChange.
    slider->onPress.AddListener(engine::Delegate<>([&] { events.push_back("press"); }));
    slider->onRelease.AddListener(engine::Delegate<>([&] { events.push_back("release"); }));
    slider->onDragStart.AddListener(engine::Delegate<>([&] { events.push_back("drag"); }));
    slider->onDragEnd.AddListener(engine::Delegate<>([&] { events.push_back("dragEnd"); }));
    slider->onDragFinished.Add(engine::Delegate<>([&] { events.push_back("finished"); }));
    Step();
    // Looked up after Step because the slider attaches its handlers in OnStart.
    UIEventListener* track = slider->sceneObject().GetComponent<UIEventListener>();
    ASSERT_NE(track, nullptr);

    // x = -1 is 1 unit along the 4-unit track, so 0.25; the drag to 1 gives 3 / 4, and the release
    // at 2 gives 1.
    auto down = PointerAt({-1.0f, 0.0f, 0.0f});
    track->HandlePointerDown(down);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    auto drag = PointerAt({1.0f, 0.0f, 0.0f});
    // Two drags must log two entries: onDragStart is raised on each drag event, not once per
    // gesture.
    track->HandleDrag(drag);
    track->HandleDrag(drag);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    track->HandleEndDrag(drag);
    auto up = PointerAt({2.0f, 0.0f, 0.0f});
    track->HandlePointerUp(up);
    EXPECT_NEAR(slider->value(), 1.0f, 1e-4f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"press", "drag", "drag", "dragEnd", "finished", "release"}));

    events.clear();
    // Pointers that would set 0.25 and 0.75 now have to leave both the value and the log alone.
    slider->SetControlEnable(false);
    track->HandlePointerDown(down);
    track->HandleDrag(drag);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(slider->value(), 1.0f, 1e-4f);
}

TEST_F(ProgressBarTest, DraggingTheThumbKeepsTheOffsetTakenAtThePress) {
    auto* slider = MakeBar<VyrUISlider>({4, 1}, Fill::LeftToRight, true);
    slider->currentValue = 0.5f;
    Step();
    UIEventListener* knob = slider->thumb->sceneObject().GetComponent<UIEventListener>();
    ASSERT_NE(knob, nullptr);

    // The pointer's own value is (0.2 + 2) / 4 = 0.55, so the remembered offset is 0.5 - 0.55 =
    // -0.05.
    auto press = PointerAt({0.2f, 0.0f, 0.0f});  // 0.05 right of the thumb's value
    knob->HandlePointerDown(press);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);  // a press on the thumb does not move it
    // The pointer alone would give (1.2 + 2) / 4 = 0.8; with the offset it is 0.75. Releasing the
    // thumb sets no value, so 0.75 stays.
    auto drag = PointerAt({1.2f, 0.0f, 0.0f});
    knob->HandleDrag(drag);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    knob->HandlePointerUp(drag);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(ProgressBarTest, SliderPansNeedAnEnabledColliderAndControl) {
    auto* slider = MakeBar<VyrUISlider>();
    slider->currentValue = 0.5f;
    Step();
    slider->OnPan({0.1f, 0.0f});
    EXPECT_FLOAT_EQ(slider->currentValue, 0.6f);
    slider->SetControlEnable(false);
    slider->OnPan({0.1f, 0.0f});
    EXPECT_FLOAT_EQ(slider->currentValue, 0.6f);
    // Control is turned back on first, so that the disabled collider is the one remaining reason
    // for the pan to be refused. It is the collider on the slider's own object that counts, not
    // the background's, which the bar disables itself.
    slider->SetControlEnable(true);
    slider->sceneObject().GetComponent<engine::BoxShape2D>()->SetEnabled(false);
    EXPECT_FALSE(slider->isColliderEnabled());
    slider->OnPan({0.1f, 0.0f});
    EXPECT_FLOAT_EQ(slider->currentValue, 0.6f);
}

}  // namespace
}  // namespace VyrGame
