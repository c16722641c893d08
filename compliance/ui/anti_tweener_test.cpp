/*
 * Runs the tweens in a real engine world, frame by frame, and checks what reaches the canvas
 * group, image or transform. The fixture supplies one object with a canvas group and a helper that
 * steps until a tween turns itself off. The tests cover timing and delay, loop styles, overshoot,
 * time scale, the play controls, auto-kill and the choice of target. Expected values follow from
 * 1/60 s per frame, with tolerances of a frame or two because the first step counts no time and a
 * Once tween ends only after passing its limit.
 */
#include "compliance/ui/anti_tweener.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// A world stepping 1/60 s per frame, with one object holding a canvas group.
class AntiTweenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        object = world.CreateObject("Toast");
        object->AddComponent<engine::RectTransform>();
        group = object->AddComponent<engine::CanvasGroup>();
    }
    // The time scale is global, so a test that sets it to 0 would otherwise freeze scaled time in
    // the tests after it.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Steps until the tween is no longer enabled; the frames taken.
    int RunToEnd(AntiTweener* tween, int maxFrames = 1000) {
        // The frame limit keeps a tween that does not end from hanging the test; the caller then
        // sees it still enabled.
        int frames = 0;
        while (tween->enabled() && frames < maxFrames) {
            world.Step(1);
            ++frames;
        }
        return frames;
    }

    engine::World world;
    // Plain pointers to things created in the world above, so they are valid only as long as it
    // is.
    engine::SceneObject* object = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(AntiTweenerTest, AlphaFadesOverItsDurationAndFinishesOnceAfterTheFactorPassesOne) {
    group->SetAlpha(1.0f);
    int finished = 0;
    AntiTweenAlpha* tween = AntiTweenAlpha::Begin(*object, 0.5f, 0.0f);
    ASSERT_NE(tween, nullptr);
    tween->SetOnFinished([&] { ++finished; });
    EXPECT_FLOAT_EQ(tween->from, 1.0f);

    world.Step(1);  // the first step only takes the start time
    // One step moves the alpha by 1/30, about 0.033, so the tolerance allows for a single step.
    EXPECT_NEAR(group->alpha(), 1.0f, 0.04f);
    // 14 frames are 0.233 s, or 0.47 of the half second.
    world.Step(14);  // about a quarter of a second
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(finished, 0);

    RunToEnd(tween);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
    // Half a second more shows that the callback does not run a second time.
    world.Step(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(AntiTweenerTest, ZeroDurationSetsTheEndAtOnceWithoutFinishCallbacks) {
    group->SetAlpha(1.0f);
    AntiTweenAlpha* tween = AntiTweenAlpha::Begin(*object, 0.0f, 0.25f);
    int finished = 0;
    // Added after Begin has already written the end value and disabled the tween, so no step is
    // left to call it.
    tween->SetOnFinished([&] { ++finished; });
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FALSE(tween->enabled());
    world.Step(5);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}

TEST_F(AntiTweenerTest, BeginReusesTheGroupZeroTweenAndSkipsOtherGroups) {
    AntiTweenAlpha* first = AntiTweenAlpha::Begin(*object, 1.0f, 0.0f);
    first->SetOnFinished([] {});
    AntiTweenAlpha* again = AntiTweenAlpha::Begin(*object, 2.0f, 0.5f);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(again->finishEvent.empty());  // Begin drops the old callbacks
    EXPECT_FLOAT_EQ(again->duration, 2.0f);

    // Moving the tween to another group takes it out of Begin's reach, so the next call has to add
    // a second component.
    again->tweenGroup = 3;
    AntiTweenAlpha* other = AntiTweenAlpha::Begin(*object, 1.0f, 0.0f);
    EXPECT_NE(other, again);
    EXPECT_EQ(other->tweenGroup, 0);
    EXPECT_EQ(object->GetComponents<AntiTweenAlpha>().size(), 2u);
    // The first component found is now the one in group 3, so this goes through the search over
    // the others and has to find the second tween instead of adding a third.
    EXPECT_EQ(AntiTweenAlpha::Begin(*object, 1.0f, 0.0f), other);
}

TEST_F(AntiTweenerTest, DelayHoldsTheStartValue) {
    group->SetAlpha(0.0f);
    AntiTweenAlpha* tween = AntiTweenAlpha::Begin(*object, 1.0f, 1.0f);
    // Set after Begin, because Begin resets the delay to 0; it still counts, since the first step
    // has not run yet.
    tween->SetDelay(1.0f);
    // 55 frames are 0.92 s, just short of the delay.
    world.Step(55);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    world.Step(35);  // 1.5 s in: half-way
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    const int frames = RunToEnd(tween);
    // One second of delay and one of fading are 120 frames, plus one because the factor has to
    // pass 1.
    EXPECT_NEAR(90 + frames, 121, 2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(AntiTweenerTest, LoopStylesNeverEnd) {
    struct Case {
        AntiTweener::Style style;
        float expectedAt1_5;  // factor 1.5 s into a tween of 1 s
    };
    // Both styles stand at 0.5 after 1.5 s: Loop wraps 1.5 to 0.5, PingPong reflects it to 1 -
    // 0.5. The direction checked below tells them apart.
    const Case cases[] = {{AntiTweener::Style::Loop, 0.5f}, {AntiTweener::Style::PingPong, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Both cases run on the same component, so the alpha is put back before Begin reads it as
        // the start value.
        group->SetAlpha(0.0f);
        AntiTweenAlpha* tween = AntiTweenAlpha::Begin(*object, 1.0f, 1.0f);
        tween->SetLoopType(c.style);
        int finished = 0;
        tween->SetOnFinished([&] { ++finished; });
        world.Step(1);
        world.Step(90);
        EXPECT_NEAR(tween->tweenFactor(), c.expectedAt1_5, 0.03f);
        if (c.style == AntiTweener::Style::PingPong) {
            EXPECT_FALSE(tween->IsForward());  // on its way back
            world.Step(60);                    // 2.5 s: forwards again, at 0.5
            EXPECT_TRUE(tween->IsForward());
            EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.03f);
        }
        // Ten more seconds cover many rounds without the tween finishing.
        world.Step(600);
        EXPECT_TRUE(tween->enabled());
        EXPECT_EQ(finished, 0);
        tween->Stop();
    }
}

TEST_F(AntiTweenerTest, OvershootingEaseMovesPastTheTargetButAlphaStopsAtItsEnd) {
    AntiTweenPosition* move = AntiTweenPosition::Begin(*object, 1.0f, {100, 0, 0});
    // The easing is chosen after Begin, which resets it to linear.
    move->SetEasyType(AntiEaseMethod::easeOutBack);
    float maxX = 0.0f;
    while (move->enabled()) {
        world.Step(1);
        maxX = std::max(maxX, object->transform().localPosition().x);
    }
    // This ease peaks at about 1.1 times the distance, near 110, so 105 is passed clearly even if
    // no frame falls on the peak.
    EXPECT_GT(maxX, 105.0f);
    // The last step evaluates the ease at exactly 1, which lands on the target.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 100.0f);

    group->SetAlpha(0.0f);
    AntiTweenAlpha* fade = AntiTweenAlpha::Begin(*object, 1.0f, 1.0f);
    fade->SetEasyType(AntiEaseMethod::easeOutBack);
    float maxAlpha = 0.0f;
    while (fade->enabled()) {
        world.Step(1);
        maxAlpha = std::max(maxAlpha, group->alpha());
    }
    EXPECT_FLOAT_EQ(maxAlpha, 1.0f);
}

TEST_F(AntiTweenerTest, EaseInExpoStartsAboveTheStartValue) {
    object->transform().SetLocalPosition({0, 0, 0});
    // A distance of 1024 turns the ease's starting offset of 1/1024 into exactly one unit.
    AntiTweenPosition* move = AntiTweenPosition::Begin(*object, 1.0f, {1024, 0, 0});
    move->SetEasyType(AntiEaseMethod::easeInExpo);
    // Writes the target directly, without a frame and without moving the tween's own factor.
    move->Sample(0.0f, false);
    EXPECT_NEAR(object->transform().localPosition().x, 1.0f, 1e-3f);
}

TEST_F(AntiTweenerTest, UnscaledByDefaultScaledOnRequest) {
    engine::Time::SetTimeScale(0.0f);
    group->SetAlpha(1.0f);
    AntiTweenAlpha* unscaled = AntiTweenAlpha::Begin(*object, 0.5f, 0.0f);
    // Half a second needs about 30 frames, so a limit of 60 is reached only if the zero time scale
    // holds the tween back.
    RunToEnd(unscaled, 60);
    EXPECT_FALSE(unscaled->enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    AntiTweenAlpha* scaled = AntiTweenAlpha::Begin(*object, 0.5f, 1.0f);
    // Changed after Begin, whose reset turns it on again.
    scaled->ignoreTimeScale = false;
    // At scale 0 the steps still run but add no time, so the tween stays enabled at its start
    // value.
    world.Step(60);
    EXPECT_TRUE(scaled->enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    RunToEnd(scaled, 60);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(AntiTweenerTest, ControlsMoveTheFactorAndDirection) {
    group->SetAlpha(0.0f);
    AntiTweenAlpha* tween = AntiTweenAlpha::Begin(*object, 1.0f, 1.0f);
    // One frame to take the start time and 30 to cover half of the second.
    world.Step(31);
    EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.03f);

    tween->Pause();
    world.Step(30);
    EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.03f);
    EXPECT_FALSE(tween->IsPlaying());
    tween->UnPause();

    tween->Toggle();  // factor above 0: turns back
    EXPECT_FALSE(tween->IsForward());
    // Running backwards, the tween ends once the factor drops below 0 and is clamped to 0.
    RunToEnd(tween);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    tween->SetUpFactor(2.0f);  // clamped, applied at once
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    tween->ResetToBeginning();  // backwards: the beginning is factor 1
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f);

    // The direction changes to forwards before the reset, so the beginning is 0 again; the step
    // inside Replay counts no time, which is why the alpha is exactly 0 without a frame in
    // between.
    tween->Replay(true);
    EXPECT_TRUE(tween->enabled());
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    tween->TogglePlay();
    EXPECT_FALSE(tween->enabled());
}

TEST_F(AntiTweenerTest, AutoKillDestroysTheTweenWhenItEnds) {
    AntiTweenAlpha* tween = AntiTweenAlpha::Begin(*object, 0.1f, 0.0f);
    tween->SetAutoKill(true);
    int finished = 0;
    tween->SetOnFinished([&] { ++finished; });
    // The tween destroys itself: watch it through a reference.
    engine::Ref<AntiTweenAlpha> ref = tween;
    // The tween needs about 7 frames; the limit of 60 only ends the loop if it is not destroyed.
    for (int i = 0; i < 60 && ref; ++i) world.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<AntiTweenAlpha>(), nullptr);
    // The callbacks run before the tween destroys itself, so auto-kill does not swallow them.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(AntiTweenerTest, AlphaTargetsFollowTheirOrderAndKeepTheColour) {
    engine::World w;
    engine::SceneObject* bare = w.CreateObject("Bare");
    // A zero duration applies the value inside Begin, so this test needs no frames.
    AntiTweenAlpha* none = AntiTweenAlpha::Begin(*bare, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(none->value(), 1.0f);  // nothing to fade

    engine::SceneObject* pic = w.CreateObject("Image");
    pic->AddComponent<engine::RectTransform>();
    auto* image = pic->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    AntiTweenAlpha::Begin(*pic, 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(image->color().a, 0.3f);
    // Red and blue unchanged show that only the alpha of the colour was replaced.
    EXPECT_FLOAT_EQ(image->color().r, 0.2f);
    EXPECT_FLOAT_EQ(image->color().b, 0.6f);

    // A canvas group comes before the image.
    engine::SceneObject* both = w.CreateObject("Both");
    both->AddComponent<engine::RectTransform>();
    auto* img2 = both->AddComponent<engine::Image>();
    auto* g2 = both->AddComponent<engine::CanvasGroup>();
    AntiTweenAlpha::Begin(*both, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(g2->alpha(), 0.5f);
    // The image keeps its own alpha, because only one target is written.
    EXPECT_FLOAT_EQ(img2->color().a, 1.0f);
}

TEST_F(AntiTweenerTest, WorldSpacePositionTween) {
    engine::SceneObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    engine::SceneObject* child = world.CreateObject("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 0});
    AntiTweenPosition* move = AntiTweenPosition::Begin(*child, 0.0f, {50, 20, 0}, true);
    EXPECT_TRUE(move->worldSpace);
    // The child sits at the parent's origin, so its world position is 10. A start value of 0 would
    // mean that it was read in local space.
    EXPECT_FLOAT_EQ(move->from.x, 10.0f);
    EXPECT_FLOAT_EQ(child->transform().position().x, 50.0f);
    // The world target 50 less the parent's 10.
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 40.0f);
    // The short form keeps the flag.
    AntiTweenPosition::Begin(*child, 0.0f, {60, 20, 0});
    // If the flag had been lost, 60 would be a local position and the world position would be 70.
    EXPECT_FLOAT_EQ(child->transform().position().x, 60.0f);
}

}  // namespace
