/*
 * Checks that a button counts clicks however they arrive: as events executed directly on its
 * object, as injected pointer input going through the event system, or as a call to Press on a
 * button built from scene text. The fixture gives the first two tests a fresh overlay canvas with
 * a 100 x 40 button and a listener that counts into clicks. The scene test builds its own objects
 * and leaves that button alone.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/event_handlers.h"
#include "engine/input/input_injector.h"
#include "engine/input/ui_event_system.h"
#include "engine/platform/screen.h"
#include "engine/res/scene_file.h"
#include "engine/ui/testing/ui_test_util.h"

namespace engine {
namespace {

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        canvas = testing::MakeOverlayCanvas();
        image = testing::MakeImage("Button", *canvas, {0, 0}, {100, 40});
        button = image->sceneObject().AddComponent<Button>();
        button->onClick.AddListener(Delegate<>([this] { ++clicks; }));
    }
    World world;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickThroughASyntheticEvent) {
    PointerEventData data = NewPointerEventData();
    // Execute hands the event to the given object, so this test needs neither an event system nor
    // a pointer position.
    EXPECT_TRUE(Execute(&button->sceneObject(), EventKind::PointerClick, data));
    EXPECT_EQ(clicks, 1);
    // The right button does not click; submit does.
    data.button = 1;
    Execute(&button->sceneObject(), EventKind::PointerClick, data);
    EXPECT_EQ(clicks, 1);
    UiEventData submit;
    Execute(&button->sceneObject(), EventKind::Submit, submit);
    EXPECT_EQ(clicks, 2);
    // Not interactable: nothing.
    button->SetInteractable(false);
    data.button = 0;
    Execute(&button->sceneObject(), EventKind::PointerClick, data);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TapThroughTheEventSystemClicksAndTints) {
    SceneObject::Create("EventSystem")->AddComponent<UiEventSystem>();
    // A child label is hit first; the click bubbles up to the button.
    testing::MakeImage("Label", *image, {0, 0}, {80, 20});
    InputInjector::PointerDown(-1, {960.0f, 540.0f});
    // Injected input is handled during a world step, so press and release each get a step before
    // the state is read.
    world.Step(1);
    EXPECT_EQ(button->currentState(), WidgetState::Pressed);
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    InputInjector::PointerUp(-1, {960.0f, 540.0f});
    world.Step(1);
    EXPECT_EQ(clicks, 1);
    // The pointer still rests over the button after the release, hence Highlighted.
    EXPECT_EQ(button->currentState(), WidgetState::Highlighted);
    // A tap that ends off the button gives no click.
    InputInjector::PointerDown(-1, {960.0f, 540.0f});
    world.Step(1);
    // The release point is hundreds of pixels away from a button only 100 x 40 in size, so press
    // and release do not meet on it.
    InputInjector::PointerUp(-1, {100.0f, 100.0f});
    world.Step(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SceneFilesWireOnClickToMethods) {
    const char* text = R"({"objects": [
        {"id": 1, "name": "Door", "components": []},
        {"id": 2, "name": "Open", "components": [
            {"id": 3, "type": "engine.Image"},
            {"id": 4, "type": "engine.Button", "fields": {"onClick": [
                {"target": {"ref": 1}, "method": "SetActive", "arg": false}]}}]}
    ]})";
    auto doc = SceneFile::Parse(text, "test.scene.json");
    ASSERT_TRUE(doc.has_value());
    auto roots = SceneFile::Build(*doc);
    // Roots come back in file order: roots[0] is Door and roots[1] is Open.
    ASSERT_EQ(roots.size(), 2u);
    Button* open = roots[1]->GetComponent<Button>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->onClick.persistentCount(), 1);
    // The scene text names no target graphic; the button still resolves to the Image on its own
    // object.
    EXPECT_EQ(open->targetGraphic().get(), roots[1]->GetComponent<Image>());
    open->Press();
    // The stored call passed false to SetActive on Door, found through ref 1.
    EXPECT_FALSE(roots[0]->activeSelf());
}

}  // namespace
}  // namespace engine
