/*
 * Exercises picking at the screen centre, where the fixture's camera and boxes line up and its
 * panels overlap. The scene test separates objects by layer mask and component, while the
 * interface test stacks panels to see which one decides. Both also count the error logged when the
 * camera or event system is missing.
 */
#include "gameplay/utility/touch_utility.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/input/ui_event_system.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_tester.h"
#include "framework/testing/framework_fixture.h"

namespace Brinmor4 {
namespace {

// Marks a picked object.
class Marker : public engine::Component {};

class TouchUtilityTest : public VyrGame::testing::FrameworkTest {
  protected:
    // The camera from MakeCamera sits on the z axis, so this point looks at the world origin,
    // where the boxes stand.
    engine::Vector2 Center() const {
        return engine::Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    }
    // An orthographic camera looking at the origin.
    engine::Camera* MakeCamera() {
        engine::SceneObject* object = world().CreateObject("Camera");
        object->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        return camera;
    }
    // The box is left at its initial position, so several boxes overlap and one pick can hit them
    // together; only layer and marker tell them apart.
    engine::SceneObject* MakeBox(const std::string& name, int layer, bool marked) {
        engine::SceneObject* object = world().CreateObject(name);
        object->SetLayer(layer);
        object->AddComponent<engine::BoxShape2D>()->SetSize(engine::Vector2(2.0f, 2.0f));
        if (marked) object->AddComponent<Marker>();
        return object;
    }
    // A full-screen image on an overlay canvas; later ones lie on top.
    engine::SceneObject* MakePanel(engine::RectTransform& canvas, const std::string& name, int layer) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, &canvas);
        // Anchors at opposite corners with a zero size delta stretch the panel over its whole
        // parent, so the centre point falls on it.
        rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
        rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
        rect->sceneObject().SetLayer(layer);
        rect->sceneObject().AddComponent<engine::Image>();
        return &rect->sceneObject();
    }
    // Also creates the event system, so a test that checks the case without one must do so before
    // this call.
    engine::RectTransform& MakeCanvas() {
        world().CreateObject("EventSystem")->AddComponent<engine::UiEventSystem>();
        engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
        canvas->sceneObject().AddComponent<engine::Canvas>()->ApplyScreenNow();
        canvas->sceneObject().AddComponent<engine::UiHitTester>();
        return *canvas;
    }
};

}  // namespace
}  // namespace Brinmor4

// The macro is used at global scope with the qualified name, so the namespaces close before it and
// reopen after it.
ENGINE_REFLECT(Brinmor4::Marker, "Brinmor4.testing.TouchMarker") {}

namespace Brinmor4 {
namespace {

TEST_F(TouchUtilityTest, SceneObjectsArePickedByLayerMaskAndComponent) {
    engine::Camera* camera = MakeCamera();
    engine::SceneObject* marked = MakeBox("Marked", 8, true);
    engine::SceneObject* plain = MakeBox("Plain", 8, false);
    // Overlaps the other boxes and carries a marker too, so only the mask can keep it out of the
    // results.
    MakeBox("OtherLayer", 9, true);
    // 1 << 8 is 256, the mask with just the bit of layer 8 set.
    auto found = TouchUtility::PickObjectsOfType<Marker>(Center(), camera, 1 << 8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->sceneObject(), marked);
    auto objects = TouchUtility::PickObjects(Center(), camera, 1 << 8);
    ASSERT_EQ(objects.size(), 2u);
    // Both boxes stand at the same place, so the test accepts either order.
    EXPECT_TRUE((objects[0] == marked && objects[1] == plain) || (objects[0] == plain && objects[1] == marked));
    // The screen corner looks past the boxes, which reach only 1 unit from the origin: a miss
    // gives an empty list, not null slots.
    EXPECT_EQ(TouchUtility::PickObjects(engine::Vector2(0.0f, 0.0f), camera, 1 << 8).size(), 0u);
    engine::LogCapture log;
    EXPECT_TRUE(TouchUtility::PickObjects(Center(), nullptr, 1 << 8).empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(TouchUtilityTest, OnlyTheTopmostInterfaceElementDecidesWhetherTheInterfaceWasTouched) {
    {
        // The inner scope keeps this capture to the one expected error.
        engine::LogCapture log;
        EXPECT_FALSE(TouchUtility::IsTouchedUI(Center()));  // no event system
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
    engine::RectTransform& canvas = MakeCanvas();
    // With an event system but no panel yet, the hit list is empty and the answer is plainly
    // false.
    EXPECT_FALSE(TouchUtility::IsTouchedUI(Center()));
    engine::SceneObject* below = MakePanel(canvas, "Below", TouchUtility::kUILayer);
    EXPECT_TRUE(TouchUtility::IsTouchedUI(Center()));
    // Layer 0 is not the interface layer, so this panel on top turns the answer around although
    // Below is still hit.
    engine::SceneObject* above = MakePanel(canvas, "Above", 0);
    EXPECT_FALSE(TouchUtility::IsTouchedUI(Center())) << "an element on another layer covers it";
    auto objects = TouchUtility::PickObjectUIs(Center());
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[0], above);
    EXPECT_EQ(objects[1], below);
    // Counts components rather than hits: the two panels carry the only images made here.
    EXPECT_EQ(TouchUtility::PickUIOfType<engine::Image>(Center()).size(), 2u);
}

TEST_F(TouchUtilityTest, TheLeftButtonIsButtonZero) {
    engine::PointerEventData data;
    // Buttons 1 and 2 show that a different button does not count as a left click.
    for (int button : {0, 1, 2}) {
        data.button = button;
        EXPECT_EQ(TouchUtility::IsLeftMouseClick(data), button == 0);
    }
}

}  // namespace
}  // namespace Brinmor4
