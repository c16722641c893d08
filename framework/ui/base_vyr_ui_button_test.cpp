/*
 * Feeds pointer events into the button handlers, mostly by direct calls, and compares the
 * displayed states, the raised event lists and the transforms moved by the effects. The fixture
 * builds each object in the test world and turns seconds into frames, so tweens and routines
 * advance only when a test steps. A recording subclass logs the display calls, which lets a test
 * tell a skipped refresh from a repeated one. Order matters in the set-up: the collider goes on
 * before the button, and the scale, offset, rotation and click effects need one step to take their
 * start values before pointer events arrive.
 */
#include "framework/ui/base_vyr_ui_button.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/input/input_injector.h"
#include "engine/input/picker.h"
#include "engine/input/ui_event_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/ui_click_effect.h"
#include "framework/ui/vyr_button_offset.h"
#include "framework/ui/vyr_button_rotation.h"
#include "framework/ui/vyr_button_scale.h"
#include "framework/ui/vyr_ui_advance_button.h"
#include "framework/ui/vyr_ui_button.h"

namespace VyrGame {
namespace {

using State = BaseVyrUIButton::State;

// Records every state the button displays.
class RecordingButton : public BaseVyrUIButton {
  public:
    // Kept in call order with repeats, so two equal neighbours mean a forced refresh, and an
    // unchanged size means that no display call was made.
    std::vector<State> shown;

  protected:
    void OnSetStateHandle(State state, bool) override { shown.push_back(state); }
};

class VyrButtonTest : public testing::FrameworkTest {
  protected:
    // The static `current` outlives a test. A pointer left in it would make the next test's
    // buttons ignore their clicks, so it is cleared before the world is torn down.
    void TearDown() override {
        BaseVyrUIButton::current = nullptr;
        FrameworkTest::TearDown();
    }

    template <class T>
    T* MakeButton(const char* name = "Button", bool collider = true) {
        // The collider must be there before the button, because enabling the button already asks
        // isEnabled(); without one it starts in Disabled. Pass false for `collider` to get exactly
        // that case.
        engine::SceneObject* go = world().CreateObject(name);
        if (collider) go->AddComponent<engine::BoxShape2D>();
        return go->AddComponent<T>();
    }
    // A button whose object carries effects made before it (as a scene
    // load does), so the button finds them when it initialises.
    template <class... Effects>
    RecordingButton* MakeButtonWithEffects(engine::SceneObject* go) {
        // With the collider on first, the button does not start in Disabled. The fold below then
        // adds the effects from left to right, in the order of the template arguments.
        go->AddComponent<engine::BoxShape2D>();
        (go->AddComponent<Effects>(), ...);
        return go->AddComponent<RecordingButton>();
    }
    // Button 0 is the one the handlers accept; 1 and 2 stand for the ignored pointer buttons.
    static engine::PointerEventData Pointer(int button = 0) {
        engine::PointerEventData e;
        e.button = button;
        return e;
    }
    // Counts 60 frames to the second and rounds to the nearest frame: 0.25 s gives 15.5, cut to 15
    // frames, and 0.15 s gives 9. Without the added half, a product just under a whole number
    // would lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(VyrButtonTest, HoverPressReleaseShowsHoverPressedHoverAndRaisesTheLists) {
    auto* button = MakeButton<RecordingButton>();
    std::vector<std::string> events;
    button->onHoverIn.AddListener(engine::Delegate<>([&] { events.push_back("hoverIn"); }));
    button->onPressDown.AddListener(engine::Delegate<>([&] { events.push_back("down"); }));
    button->onPressUp.AddListener(engine::Delegate<>([&] { events.push_back("up"); }));
    button->onClick.AddListener(engine::Delegate<>([&] {
        events.push_back("click");
        // Checked inside the listener, because `current` names the button only while its list
        // runs; the last line of the test sees it back at null.
        EXPECT_EQ(BaseVyrUIButton::current, button);
    }));
    button->onHoverOut.AddListener(engine::Delegate<>([&] { events.push_back("hoverOut"); }));
    auto e = Pointer();
    ASSERT_TRUE(button->shown.empty());  // enabling finds Normal: the authored look stays

    button->HandlePointerEnter(e);
    button->HandlePointerDown(e);
    button->HandlePointerUp(e);
    button->HandlePointerClick(e);
    button->HandlePointerExit(e);

    // The mask goes 0b001, 0b011, 0b001, 0. The release returns to Hover because the hover bit
    // stays set under the pressed one, and the click itself adds no display call.
    EXPECT_EQ(button->shown, (std::vector<State>{State::Hover, State::Pressed, State::Hover, State::Normal}));
    EXPECT_EQ(events, (std::vector<std::string>{"hoverIn", "down", "up", "click", "hoverOut"}));
    EXPECT_EQ(BaseVyrUIButton::current, nullptr);
}

TEST_F(VyrButtonTest, ThePointerOfTheEventSystemDrivesTheButton) {
    engine::SceneObject* cam = world().CreateObject("SceneCamera");
    cam->SetTag("Main");
    // The button stays at the origin, so a camera moved back along z has it in the middle of the
    // view, where the tap below lands.
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::Picker2D>();
    world().CreateObject("EventDispatcher")->AddComponent<engine::UiEventSystem>();
    auto* button = MakeButton<RecordingButton>();
    // The size gives the picker an area to hit around the centre, small enough that the later move
    // to (10, 10) leaves it.
    button->sceneObject().GetComponent<engine::BoxShape2D>()->SetSize({2, 2});
    int clicks = 0;
    button->onClick.AddListener(engine::Delegate<>([&] { ++clicks; }));

    engine::InputInjector::Tap(engine::Vector2(960, 540));  // a mouse tap on the button's centre
    Step(3);
    EXPECT_EQ(clicks, 1);
    // The list ends in Hover, not Normal: the mouse still rests on the button after the tap, until
    // the move below takes it away.
    EXPECT_EQ(button->shown, (std::vector<State>{State::Hover, State::Pressed, State::Hover}));
    engine::InputInjector::MouseMove(engine::Vector2(10, 10));
    Step(2);
    EXPECT_EQ(button->displayedState(), State::Normal);
}

TEST_F(VyrButtonTest, StateBitsAndTheDisplayRule) {
    auto* button = MakeButton<RecordingButton>();
    button->AddState(State::Pressed);
    button->AddState(State::Disabled);
    EXPECT_EQ(button->displayedState(), State::Disabled);  // Disabled wins over Pressed
    // Pressed is bit 1 and Disabled bit 2, so 0b010 and 0b100 add up to 0b110. Both bits stay set
    // while only the stronger state is displayed, which is why removing Disabled brings Pressed
    // back.
    EXPECT_EQ(button->stateMask(), 0b110);
    button->RemoveState(State::Disabled);
    EXPECT_EQ(button->displayedState(), State::Pressed);

    button->ChangeState(State::Hover);
    EXPECT_EQ(button->stateMask(), 0b001);
    EXPECT_EQ(button->displayedState(), State::Hover);
    button->ChangeState(State::Normal);  // Normal is bit 31, never displayed by itself
    // State 0 gives position -1, which is 31 modulo 32. That is the sign bit of the int mask,
    // hence the cast to unsigned before comparing.
    EXPECT_EQ(static_cast<unsigned>(button->stateMask()), 0x80000000u);
    EXPECT_EQ(button->displayedState(), State::Normal);

    button->shown.clear();
    // The mask still holds bit 31 from the change to Normal; it does not keep Hover from being
    // displayed.
    button->AddState(State::Hover);
    button->AddState(State::Hover);  // already set: no refresh
    button->OnUpdateState(false);    // same state, not forced: no display call
    button->OnUpdateState(false, true);
    // One entry comes from the first AddState and the other from the forced update; the two calls
    // between them add nothing.
    EXPECT_EQ(button->shown, (std::vector<State>{State::Hover, State::Hover}));
    button->CleanState();
    EXPECT_EQ(button->stateMask(), 0);
    EXPECT_EQ(button->displayedState(), State::Normal);
}

TEST_F(VyrButtonTest, IsEnabledFollowsTheColliderAndResetsEveryButtonOnTheObject) {
    auto* button = MakeButton<RecordingButton>();
    // Added after the first button, so that the reset has to reach a button on which nobody calls
    // SetIsEnabled.
    auto* second = button->sceneObject().AddComponent<RecordingButton>();
    auto* collider = button->sceneObject().GetComponent<engine::BoxShape2D>();
    auto e = Pointer();
    // Gives the first button a hover bit, so the check of the cleared mask below has something to
    // find.
    button->HandlePointerEnter(e);
    ASSERT_EQ(button->displayedState(), State::Hover);

    button->SetIsEnabled(false);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->displayedState(), State::Disabled);
    EXPECT_EQ(second->displayedState(), State::Disabled);
    EXPECT_FALSE(button->HasState(State::Hover));  // the mask was cleared first

    int clicks = 0;
    button->onClick.AddListener(engine::Delegate<>([&] { ++clicks; }));
    // The handlers are called directly, past the picker that would skip a disabled collider, so
    // the button itself has to refuse the press and the click.
    button->HandlePointerDown(e);
    button->HandlePointerClick(e);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->displayedState(), State::Disabled);

    button->SetIsEnabled(true);
    EXPECT_TRUE(collider->enabled());
    // The earlier hover is not restored, although no exit event was sent: the mask was cleared,
    // and a new enter event is needed to show Hover again.
    EXPECT_EQ(button->displayedState(), State::Normal);
    EXPECT_EQ(second->displayedState(), State::Normal);
}

TEST_F(VyrButtonTest, A3DColliderIsPreferredOverA2DOne) {
    auto* button = MakeButton<RecordingButton>();
    auto* box3d = button->sceneObject().AddComponent<engine::BoxShape3D>();
    auto* box2d = button->sceneObject().GetComponent<engine::BoxShape2D>();
    // Leaves the two colliders in different states, 3D off and 2D on, so the result shows which
    // one is read.
    box3d->SetEnabled(false);
    EXPECT_FALSE(button->isEnabled());  // the 2D collider is not asked
    button->SetIsEnabled(true);
    EXPECT_TRUE(box3d->enabled());
    // The 2D collider has been on since it was made; the call switches the 3D one.
    EXPECT_TRUE(box2d->enabled());
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(VyrButtonTest, WithoutColliderOnlyTheComponentIsSwitchedAndItStillReadsDisabled) {
    auto* button = MakeButton<RecordingButton>("Bare", false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->displayedState(), State::Disabled);  // enabling found no collider
    button->SetIsEnabled(false);  // already false: ignored
    EXPECT_TRUE(button->enabled());
    button->SetEnabled(false);
    // Passes the equality check because isEnabled() reads false without a collider, whatever the
    // component's own flag says. For the same reason the earlier call with false changed nothing.
    button->SetIsEnabled(true);
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(VyrButtonTest, AClickFromInsideAnotherButtonsClickIsIgnored) {
    auto* outer = MakeButton<RecordingButton>("Outer");
    auto* inner = MakeButton<RecordingButton>("Inner");
    int innerClicks = 0;
    inner->onClick.AddListener(engine::Delegate<>([&] { ++innerClicks; }));
    outer->onClick.AddListener(engine::Delegate<>([&] {
        auto e = Pointer();
        // `current` is the outer button at this moment, so the inner click is dropped, not queued
        // for later.
        inner->HandlePointerClick(e);
    }));
    auto e = Pointer();
    outer->HandlePointerClick(e);
    EXPECT_EQ(innerClicks, 0);
    // The same call works once the outer list has ended, which shows that the nesting, and not the
    // inner button, stopped the first one.
    inner->HandlePointerClick(e);
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(VyrButtonTest, MiddleAndRightPointerButtonsAreIgnored) {
    auto* button = MakeButton<RecordingButton>();
    int clicks = 0;
    button->onClick.AddListener(engine::Delegate<>([&] { ++clicks; }));
    for (int pointerButton : {1, 2}) {
        auto e = Pointer(pointerButton);
        button->HandlePointerEnter(e);
        button->HandlePointerDown(e);
        button->HandlePointerClick(e);
    }
    // An empty record means that the enter event was filtered too, before it could set the hover
    // bit.
    EXPECT_TRUE(button->shown.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(VyrButtonTest, FakeDownTwiceRestartsThePress) {
    auto* button = MakeButton<RecordingButton>();
    int presses = 0;
    button->onPressDown.AddListener(engine::Delegate<>([&] { ++presses; }));
    button->FakeDown();
    EXPECT_TRUE(button->HasState(State::Pressed));
    StepSeconds(0.15f);
    button->FakeDown();
    StepSeconds(0.15f);  // 0.3 s after the first call
    // The first press alone would have ended at 0.25 s. Restarted at 0.15 s it lasts until about
    // 0.40 s, so it still holds at 0.30 s and is gone at 0.45 s.
    EXPECT_TRUE(button->HasState(State::Pressed));
    StepSeconds(0.15f);  // 0.3 s after the second call
    EXPECT_FALSE(button->HasState(State::Pressed));
    EXPECT_EQ(presses, 0);  // no event list
}

TEST_F(VyrButtonTest, AdvanceButtonShowsOneChildWithFallbacks) {
    auto* button = MakeButton<VyrUIAdvanceButton>();
    auto child = [&](const char* name) {
        return engine::Ref<engine::SceneObject>(world().CreateObject(name, &button->transform()));
    };
    button->normalObject = child("normal");
    button->disableObject = child("disabled");
    // Writes one digit for each child, the normal one first: "10" shows the normal child alone and
    // "01" the disabled one alone.
    auto active = [&] {
        std::string s;
        for (auto* o : {button->normalObject.get(), button->disableObject.get()}) s += o->activeSelf() ? "1" : "0";
        return s;
    };
    button->ChangeState(State::Disabled);
    EXPECT_EQ(active(), "01");
    button->ChangeState(State::Hover);  // no hover object: the normal one
    EXPECT_EQ(active(), "10");
    // Back to "01" first, so that a wrong fallback from Pressed to the normal child would show up
    // as "10".
    button->ChangeState(State::Disabled);
    button->ChangeState(State::Pressed);  // no press object, no fallback: nothing changes
    EXPECT_EQ(active(), "01");
}

TEST_F(VyrButtonTest, SpriteButtonSwapsSpritesWithTheNormalOneAsFallback) {
    auto* button = MakeButton<VyrUIButton>();
    auto* renderer = button->sceneObject().AddComponent<engine::SpriteRenderer>();
    button->spRender = engine::Ref<engine::SpriteRenderer>(renderer);
    button->normalSprite = engine::Sprite::Create("normal", {10.0f, 10.0f});
    button->pressedSprite = engine::Sprite::Create("pressed", {10.0f, 10.0f});
    button->ChangeState(State::Pressed);
    EXPECT_EQ(renderer->sprite(), button->pressedSprite);
    button->ChangeState(State::Hover);
    EXPECT_EQ(renderer->sprite(), button->normalSprite);
    // No hover or disabled sprite is set in this test, so both states end at the normal one.
    button->ChangeState(State::Disabled);
    EXPECT_EQ(renderer->sprite(), button->normalSprite);

    auto* bare = MakeButton<VyrUIButton>("Bare");
    bare->ChangeState(State::Pressed);  // no renderer: nothing to do
    EXPECT_EQ(bare->displayedState(), State::Pressed);
}

// --- effects ---

// The shared fields of the tweened effects are scene data: copies (made
// through the field tables) keep them, and each effect keeps its defaults.
TEST_F(VyrButtonTest, TweenEffectFieldsSurviveACopyAndKeepTheirDefaults) {
    EXPECT_EQ(VyrButtonScale().hover, engine::Vector3(1.05f, 1.05f, 1.05f));
    EXPECT_EQ(VyrButtonScale().pressed, engine::Vector3(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(VyrButtonOffset().pressed, engine::Vector3(0.0f, -0.2f, 0.0f));
    EXPECT_EQ(VyrButtonRotation().pressed, engine::Vector3());

    // A generic lambda, so the same checks run for each effect type; the type is recovered from
    // the pointer to look up the copied component.
    auto check = [this](auto* effect) {
        using Effect = std::remove_pointer_t<decltype(effect)>;
        engine::SceneObject* target = world().CreateObject("Target");
        // The target is an object outside the copied one, so the copy has to refer to this same
        // transform and not to a clone.
        effect->tweenTarget = engine::Ref<engine::Transform>(&target->transform());
        effect->hover = engine::Vector3(1, 2, 3);
        effect->pressed = engine::Vector3(4, 5, 6);
        effect->duration = 0.5f;
        engine::SceneObject* copy = engine::Instantiate(&effect->sceneObject());
        // A failed ASSERT leaves only this lambda, so the checks of the other effect types still
        // run.
        ASSERT_NE(copy, nullptr);
        auto* copied = copy->template GetComponent<Effect>();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->tweenTarget.get(), &target->transform());
        EXPECT_EQ(copied->hover, engine::Vector3(1, 2, 3));
        EXPECT_EQ(copied->pressed, engine::Vector3(4, 5, 6));
        EXPECT_EQ(copied->duration, 0.5f);
    };
    check(world().CreateObject("Scale")->AddComponent<VyrButtonScale>());
    check(world().CreateObject("Offset")->AddComponent<VyrButtonOffset>());
    check(world().CreateObject("Rotation")->AddComponent<VyrButtonRotation>());
}

TEST_F(VyrButtonTest, ScaleEffectUsesAbsoluteScalesAndReturnsToTheStartScale) {
    engine::SceneObject* go = world().CreateObject("Button");
    // A start scale other than 1 tells absolute from relative scaling: hovering must give 1.05,
    // where a factor would give 2.1.
    go->transform().SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    auto* button = MakeButtonWithEffects<VyrButtonScale>(go);
    auto* scale = go->GetComponent<VyrButtonScale>();
    Step();  // first frame: the effect takes its start scale
    auto e = Pointer();
    const engine::Vector3 hover(1.05f, 1.05f, 1.05f);
    const engine::Vector3 pressed(0.95f, 0.95f, 0.95f);

    button->HandlePointerEnter(e);
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), hover);
    button->HandlePointerDown(e);
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), pressed);
    // The hover from the enter event is still in force, so the release goes to the hover scale and
    // only the exit returns to 2.
    button->HandlePointerUp(e);  // still hovering
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), hover);
    button->HandlePointerExit(e);
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));

    scale->SetHover(true);
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), hover);
    // Called on the effect itself, a release goes to the start scale even after SetHover(true);
    // the hover scale seen after the button's release above is the button's doing.
    scale->SetPress(false);  // never to the hover scale
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));

    scale->SetEnabled(false);
    // Neither a direct call nor the button's hover moves a disabled effect, so the scale stays at
    // 2.
    scale->SetPress(true);
    button->HandlePointerEnter(e);
    StepSeconds(0.25f);
    EXPECT_EQ(button->transform().localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(VyrButtonTest, OffsetAndRotationEffectsMoveFromTheirStartValues) {
    engine::SceneObject* go = world().CreateObject("Button");
    auto* button = MakeButtonWithEffects<VyrButtonOffset, VyrButtonRotation>(go);
    engine::SceneObject* art = world().CreateObject("Art", &go->transform());
    art->transform().SetLocalPosition(engine::Vector3(1.0f, 1.0f, 0.0f));
    auto* offset = go->GetComponent<VyrButtonOffset>();
    // Set before the first step, so that the start position is taken from the art at (1, 1, 0) and
    // not from the button.
    offset->tweenTarget = engine::Ref<engine::Transform>(&art->transform());
    auto* rotation = go->GetComponent<VyrButtonRotation>();
    rotation->pressed = engine::Vector3(0.0f, 0.0f, 30.0f);
    Step();
    auto e = Pointer();

    button->HandlePointerDown(e);
    StepSeconds(0.25f);
    engine::Vector3 p = art->transform().localPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    // The default pressed offset of -0.2 is added to the start value: 1.0 - 0.2 = 0.8.
    EXPECT_NEAR(p.y, 0.8f, 1e-5f);
    EXPECT_NEAR(button->transform().localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(button->transform().localPosition(), engine::Vector3());  // the offset moved its target only

    button->HandlePointerUp(e);  // not hovering: back to the start values
    StepSeconds(0.25f);
    EXPECT_NEAR(art->transform().localPosition().y, 1.0f, 1e-5f);
    float z = button->transform().localEulerAngles().z;
    // An angle of almost zero can read as just under 360 after the conversion to Euler angles, so
    // both ends of the range count as zero.
    EXPECT_TRUE(z < 1e-3f || z > 360.0f - 1e-3f) << z;
}

TEST_F(VyrButtonTest, TheButtonDrivesOnlyItsListedEnabledEffects) {
    engine::SceneObject* other = world().CreateObject("Other");
    auto* listed = other->AddComponent<VyrButtonScale>();
    engine::SceneObject* go = world().CreateObject("Button");
    go->AddComponent<engine::BoxShape2D>();
    // Sits on the button's own object, where an empty list would have picked it up.
    auto* ignored = go->AddComponent<VyrButtonScale>();
    // Listed in the scene data: the effect on the button's own object is not added.
    auto* button = go->AddComponent<RecordingButton>();
    button->SetEnabled(false);
    // The assignment replaces the whole list, so only the effect on the other object is driven.
    button->buttonEffects = {engine::Ref<BaseVyrButtonEffect>(listed)};
    button->SetEnabled(true);
    Step();
    auto e = Pointer();
    button->HandlePointerEnter(e);
    StepSeconds(0.25f);
    EXPECT_EQ(other->transform().localScale(), engine::Vector3(1.05f, 1.05f, 1.05f));
    EXPECT_EQ(button->transform().localScale(), engine::Vector3::one());  // not listed
    ignored->SetEnabled(false);
}

TEST_F(VyrButtonTest, ClickEffectScalesAroundItsFirstFrameScale) {
    engine::SceneObject* go = world().CreateObject("Tap");
    go->transform().SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    auto* effect = go->AddComponent<UIClickEffect>();
    Step();
    auto e = Pointer();
    effect->HandlePointerEnter(e);
    StepSeconds(0.25f);
    // The effect works with factors of the start scale: 2.0 * 1.1 = 2.2 for hover and 2.0 * 0.9 =
    // 1.8 for press.
    EXPECT_NEAR(go->transform().localScale().x, 2.2f, 1e-5f);
    effect->HandlePointerDown(e);
    StepSeconds(0.25f);
    EXPECT_NEAR(go->transform().localScale().x, 1.8f, 1e-5f);
    effect->HandlePointerUp(e);
    StepSeconds(0.25f);
    // The release goes to the start scale although no exit event was sent, unlike the
    // button-driven scale effect, which returns to its hover scale.
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace VyrGame
