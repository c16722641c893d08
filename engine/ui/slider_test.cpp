/*
 * Checks the slider's pointer mapping, rounding, notification and event handling on a track 200
 * pixels long with values 0 to 10, so 20 pixels make one unit. Most tests call the slider
 * directly; the last one injects pointer input and steps the world. The listener appends to seen,
 * which lets a test check both the values raised and the silence of calls that change nothing.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/input/ui_event_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/testing/ui_test_util.h"

namespace engine {
namespace {

// A 200 x 20 slider at the screen centre: the track runs from x 860 to 1060.
class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        canvas = testing::MakeOverlayCanvas();
        Image* bg = testing::MakeImage("Slider", *canvas, {0, 0}, {200, 20});
        slider = bg->sceneObject().AddComponent<Slider>();
        area = RectTransform::Create("Handle Area", bg->rectTransform());
        // Full-stretch anchors with a zero size delta make the area as large as the slider. As the
        // handle's parent it is the track that pointer positions are measured on.
        area->SetAnchors({0, 0}, {1, 1});
        area->SetSizeDelta({0, 0});
        handle = RectTransform::Create("Handle", area);
        handle->SetSizeDelta({20, 20});
        fill = RectTransform::Create("Fill", bg->rectTransform());
        fill->SetSizeDelta({0, 0});
        slider->SetHandleRect(handle);
        slider->SetFillRect(fill);
        slider->SetMaxValue(10.0f);
        // Added after the setup calls, so seen holds only what the test itself causes.
        slider->onValueChanged.AddListener(Delegate<float>([this](float v) { seen.push_back(v); }));
    }
    World world;
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    RectTransform* area = nullptr;
    RectTransform* handle = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, PointerSetsTheValueAlongTheTrack) {
    // (910 - 860) / 200 = 0.25 of the track, which is 2.5 of 10.
    slider->PointerAt({910.0f, 540.0f});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_EQ(seen, (std::vector<float>{2.5f}));
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    // Beyond the ends the value is clamped.
    slider->PointerAt({2000.0f, 540.0f});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // Reversed: the right end is the minimum.
    slider->SetDirection(SliderDirection::RightToLeft);
    // The same point now counts from the right: 1 - 0.25 = 0.75, so 7.5. The fill runs from there
    // to the right end, anchors 0.25 to 1.
    slider->PointerAt({910.0f, 540.0f});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundHalvesToEven) {
    slider->SetWholeNumbers(true);
    struct Case {
        float x;
        float value;
    };
    // Before rounding these are 2.5, 3.5, 4.5, 5 and 2.75. The three halves go to the even
    // neighbour, so 3.5 and 4.5 both give 4.
    const Case cases[] = {{910.0f, 2.0f}, {930.0f, 4.0f}, {950.0f, 4.0f}, {960.0f, 5.0f}, {915.0f, 3.0f}};
    for (const auto& c : cases) {
        slider->PointerAt({c.x, 540.0f});
        EXPECT_FLOAT_EQ(slider->value(), c.value) << "at x " << c.x;
    }
    slider->SetValue(6.4f);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
}

TEST_F(SliderTest, SetValueWithoutNotifyAndUnchangedValuesAreSilent) {
    slider->SetValueWithoutNotify(4.0f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_TRUE(seen.empty());
    slider->SetValue(4.0f);
    EXPECT_TRUE(seen.empty());
    slider->SetValue(std::nanf(""));  // NaN is refused, the value stays
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // Clamped to 10 before it is stored and raised; this is the only entry because the earlier
    // calls were silent.
    slider->SetValue(12.0f);
    EXPECT_EQ(seen, (std::vector<float>{10.0f}));
}

TEST_F(SliderTest, ATrackWithoutLengthKeepsTheValue) {
    slider->SetValueWithoutNotify(3.0f);
    // Anchors meeting in one point leave the width to the size delta, here 0. The y size does not
    // matter to a horizontal slider.
    area->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    area->SetSizeDelta({0, 20});
    slider->PointerAt({1000.0f, 540.0f});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SliderTest, PressAndDragThroughTheEventSystem) {
    SceneObject::Create("EventSystem")->AddComponent<UiEventSystem>();
    // Injected input reaches the slider during the following Step.
    InputInjector::PointerDown(-1, {910.0f, 540.0f});
    world.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // 150 of 200 pixels gives 7.5. The 5 pixels of vertical movement have no effect.
    InputInjector::PointerMove(-1, {1010.0f, 545.0f});
    world.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Releasing at the same place adds no third entry to seen.
    InputInjector::PointerUp(-1, {1010.0f, 545.0f});
    world.Step(1);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f}));
    // Not interactable: the pointer does nothing.
    slider->SetInteractable(false);
    // An interactable slider would go to 0.5 here.
    InputInjector::PointerDown(-1, {870.0f, 540.0f});
    world.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

}  // namespace
}  // namespace engine
