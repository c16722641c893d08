/*
 * Checks the scale factor that CanvasScaler gives a root canvas, and the root rectangle that
 * follows from it. The fixture builds a canvas with a 1920x1080 reference and applies the scaler
 * once by hand, so a test can read results without stepping the world. The tests then cover a
 * table of screen widths and match values, the delay until the next world step after a later
 * change, and the factor for settings that would otherwise divide by zero. Screen size is shared
 * static state, so it is set before the canvas is built and reset around each test.
 */
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class CanvasScalerTest : public ::testing::Test {
  protected:
    // Screen is static and would carry a size set by one test into the next, so it is reset on
    // both sides of each test.
    void SetUp() override { Screen::ResetForTests(); }
    void TearDown() override { Screen::ResetForTests(); }

    // A root overlay canvas scaling from 1920x1080 with the given match.
    Canvas* MakeCanvas(float match) {
        // The canvas is added before the scaler, on the same object. The closing Apply matters
        // because the table test reads the factor without calling world.Step.
        RectTransform* root = RectTransform::Create("Canvas");
        Canvas* canvas = root->sceneObject().AddComponent<Canvas>();
        CanvasScaler* scaler = root->sceneObject().AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1920.0f, 1080.0f});
        scaler->SetMatchWidthOrHeight(match);
        scaler->Apply();
        return canvas;
    }

    // As a fixture member, the world is built before SetUp and destroyed after TearDown, so it
    // outlives each object a test creates in it.
    World world;
};

// Match 0 follows the width and match 1 the height; 0.5 gives the geometric mean of the two
// ratios. For 2400x1080 the ratios are 1.25 and 1.0, so 0.5 gives sqrt(1.25) = 1.118034. The root
// size is the screen size divided by the factor: 2400 / 1.25 = 1920 and 1080 / 1.25 = 864.
TEST_F(CanvasScalerTest, FactorAndRootRectForTheGameScreens) {
    struct Case {
        int width;
        float match;
        float factor;
        float rootW;
        float rootH;
    };
    const Case cases[] = {
        {1920, 0.0f, 1.0f, 1920.0f, 1080.0f},      {1920, 0.5f, 1.0f, 1920.0f, 1080.0f},
        {1920, 1.0f, 1.0f, 1920.0f, 1080.0f},      {2400, 0.0f, 1.25f, 1920.0f, 864.0f},
        {2400, 0.5f, 1.118034f, 2146.625f, 965.981f}, {2400, 1.0f, 1.0f, 2400.0f, 1080.0f},
        {1440, 0.0f, 0.75f, 1920.0f, 1440.0f},     {1440, 0.5f, 0.866025f, 1662.769f, 1247.077f},
        {1440, 1.0f, 1.0f, 1440.0f, 1080.0f},      {2340, 0.0f, 1.21875f, 1920.0f, 886.154f},
        {2340, 0.5f, 1.10397f, 2119.623f, 978.287f}, {2340, 1.0f, 1.0f, 2340.0f, 1080.0f},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, 1080);
        Canvas* canvas = MakeCanvas(c.match);
        const Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f) << c.width << " match " << c.match;
        EXPECT_NEAR(r.width, c.rootW, 1e-2f) << c.width << " match " << c.match;
        EXPECT_NEAR(r.height, c.rootH, 1e-2f) << c.width << " match " << c.match;
        // Overlay: centred on the screen, one unit = factor pixels.
        const auto corners = canvas->rectTransform()->GetWorldCorners();
        // Corners 0 and 2 are opposite ones, so together they show that the scaled root covers the
        // full screen width, for example 1920 units x 1.25 = 2400 pixels.
        EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(corners[2].y, 1080.0f, 1e-2f);
        // Removes this case's canvas at once, so the next case starts without it.
        DestroyNow(&canvas->sceneObject());
    }
}

TEST_F(CanvasScalerTest, ScreenChangesApplyAtTheNextFrame) {
    Canvas* canvas = MakeCanvas(1.0f);
    RectTransform* child = RectTransform::Create("Stretched", canvas->rectTransform());
    // Anchors on opposite corners of the parent with a zero size delta make the child exactly as
    // large as the root, so its width shows whether the change reaches descendants.
    child->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    child->SetSizeDelta({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(child->rect().width, 1920.0f);

    Screen::SetSize(2400, 1080);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1920.0f);  // not yet
    world.Step(1);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 2400.0f);
    EXPECT_FLOAT_EQ(child->rect().width, 2400.0f);  // stretched children follow

    // Changing the match applies at the next frame too.
    canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
    world.Step(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 864.0f);
}

TEST_F(CanvasScalerTest, DegenerateSettingsGiveFactorOne) {
    CanvasScaler* scaler = MakeCanvas(0.5f)->GetComponent<CanvasScaler>();
    // A zero reference width or a zero screen width leaves no usable ratio, and the factor falls
    // back to 1. FactorFor takes the screen size as arguments, so no step is needed here.
    scaler->SetReferenceResolution({0.0f, 1080.0f});
    EXPECT_FLOAT_EQ(scaler->FactorFor(1920.0f, 1080.0f), 1.0f);
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    EXPECT_FLOAT_EQ(scaler->FactorFor(0.0f, 1080.0f), 1.0f);
    scaler->SetMatchWidthOrHeight(7.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    // With the reference at 1920x1080 the screen-based mode would give 1 for this size, so the
    // result 2 can come only from the fixed factor.
    scaler->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(scaler->FactorFor(1920.0f, 1080.0f), 2.0f);
}

}  // namespace
}  // namespace engine
