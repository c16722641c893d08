/*
 * Tests two effects: DrawLine's reuse of line objects, and the sideways offset that Shake applies
 * to a camera image. The DrawLine tests build a drawer in a test world, draw segments, and then
 * count the children of the parent and how many are active. The Shake tests replace the camera's
 * renderer with one that writes the column number into the red channel, so a pixel's red value
 * tells which column it was taken from.
 */
#include "framework/effect/draw_line.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_capture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/effect/shake.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using engine::Vector3;

class DrawLineTest : public testing::FrameworkTest {
  protected:
    // The drawer's object is off while its fields are set, because OnAwake reads parent and has to
    // find it assigned when the object is switched on.
    DrawLine* MakeDrawer(bool templateActive) {
        engine::SceneObject* templ = world().CreateObject("line");
        templ->AddComponent<engine::LineRenderer>();
        templ->SetActive(templateActive);
        linesParent = world().CreateObject("lines");
        engine::SceneObject* o = world().CreateObject("drawer");
        o->SetActive(false);
        auto* drawer = o->AddComponent<DrawLine>();
        drawer->lineInstance = templ;
        drawer->parent = linesParent->transform();
        drawer->thick = 0.25f;
        drawer->sortOrder = 3;
        o->SetActive(true);
        return drawer;
    }
    // Counts direct children by their own active flag, the same flag that TakeLine uses to find a
    // free line. MakeDrawer must have run first, since it sets linesParent.
    int ActiveLines() const {
        int n = 0;
        for (engine::Transform* t : linesParent->transform().children()) n += t->sceneObject().activeSelf() ? 1 : 0;
        return n;
    }
    engine::SceneObject* linesParent = nullptr;
};

TEST_F(DrawLineTest, RedrawReusesLines) {
    DrawLine* drawer = MakeDrawer(true);
    const engine::Color red = engine::Color::red();
    // Three segments with an empty pool force three copies of the template.
    drawer->DrawByPoints({{{0, 0, 0}, {1, 0, 0}, red}, {{1, 0, 0}, {1, 1, 0}, red}, {{1, 1, 0}, {0, 1, 0}, red}});
    EXPECT_EQ(linesParent->transform().childCount(), 3);
    auto* first = linesParent->transform().GetChild(0)->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(first->positions(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_FLOAT_EQ(first->startWidth, 0.25f);
    EXPECT_FLOAT_EQ(first->endWidth, 0.25f);
    EXPECT_EQ(first->startColor, red);
    EXPECT_EQ(first->sortingOrder(), 3);
    EXPECT_FALSE(first->useWorldSpace);

    drawer->Clean();
    EXPECT_EQ(ActiveLines(), 0);
    // Two segments after Clean take the first two pooled lines in order, so the child count stays
    // at 3 and the third line stays off.
    drawer->DrawByPoints({{{5, 5, 0}, {6, 6, 0}, red}, {{6, 6, 0}, {7, 7, 0}, red}});
    EXPECT_EQ(linesParent->transform().childCount(), 3) << "no new line objects";
    EXPECT_EQ(ActiveLines(), 2);
    EXPECT_FALSE(linesParent->transform().GetChild(2)->sceneObject().activeSelf()) << "the third stays off";
    // The pointer taken before Clean now shows the new start point, which proves that the same
    // renderer was written again.
    EXPECT_EQ(first->positions().front(), Vector3(5, 5, 0));
}

// Copies of a switched-off template start switched off. Unless TakeLine turned them on, the second
// draw would take the first line again and leave one child instead of two.
TEST_F(DrawLineTest, InactiveTemplateStillDrawsEachSegment) {
    DrawLine* drawer = MakeDrawer(false);
    const engine::Color c = engine::Color::blue();
    drawer->DrawLineBy({{0, 0, 0}, {1, 0, 0}, c});
    drawer->DrawLineBy({{0, 0, 0}, {0, 1, 0}, c});
    EXPECT_EQ(linesParent->transform().childCount(), 2) << "the first line is not taken again";
    EXPECT_EQ(ActiveLines(), 2);
}

// No lineInstance is set, so the pre-made child is the only line available to draw with.
TEST_F(DrawLineTest, ExistingLinesUnderParentAreCached) {
    engine::SceneObject* parent = world().CreateObject("lines");
    engine::SceneObject* old = world().CreateObject("old", &parent->transform());
    old->AddComponent<engine::LineRenderer>();
    old->SetActive(false);
    engine::SceneObject* o = world().CreateObject("drawer");
    o->SetActive(false);
    auto* drawer = o->AddComponent<DrawLine>();
    drawer->parent = parent->transform();
    o->SetActive(true);
    ASSERT_EQ(drawer->cacheLines.size(), 1u);
    drawer->DrawLineBy({{0, 0, 0}, {1, 1, 0}, engine::Color::white()});
    EXPECT_TRUE(old->activeSelf()) << "reused without a template";
    // The pooled line is now active and there is no template to copy, so TakeLine returns null and
    // the draw is dropped without an error.
    drawer->DrawLineBy({{0, 0, 0}, {1, 1, 0}, engine::Color::white()});
    EXPECT_EQ(parent->transform().childCount(), 1) << "no template: nothing more is drawn";
}

class ShakeTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A picture whose red channel is the column index.
        engine::CameraCapture::SetRenderer([](const engine::Camera&, engine::Texture2D& target) {
            for (int y = 0; y < target.height(); ++y)
                for (int x = 0; x < target.width(); ++x)
                    target.SetPixel(x, y, engine::Color8(static_cast<std::uint8_t>(x), 0, 0, 255));
        });
        engine::SceneObject* o = world().CreateObject("cam");
        camera = o->AddComponent<engine::Camera>();
        shake = o->AddComponent<Shake>();
    }
    // The replacement renderer is set through a static call and would outlast this test, so it is
    // taken out before the base teardown.
    void TearDown() override {
        engine::CameraCapture::SetRenderer(nullptr);
        FrameworkTest::TearDown();
    }
    engine::Camera* camera = nullptr;
    Shake* shake = nullptr;
};

TEST_F(ShakeTest, OffsetsTheRenderedImage) {
    shake->SetIntensity(10.0f);
    engine::Texture2D image(20, 4);
    engine::CameraCapture::Render(*camera, image);
    // The shift is 2 columns, so column 5 shows what was rendered at column 5 - 2 = 3.
    EXPECT_EQ(image.GetPixel(5, 1).r, 3) << "10% of 20 pixels";
    // Column 0 would read from column -2, which does not exist, and gets column 0 instead.
    EXPECT_EQ(image.GetPixel(0, 0).r, 0) << "edge column fills the gap";
    EXPECT_FLOAT_EQ(shake->Mat().GetFloat("intensity"), 10.0f);
    EXPECT_EQ(shake->Mat().shaderName(), "Shake");
}

TEST_F(ShakeTest, ZeroIntensityStillPassesThroughTheMaterial) {
    shake->SetIntensity(0.0f);
    engine::Texture2D image(8, 2);
    engine::CameraCapture::Render(*camera, image);
    // One blit even at intensity 0 shows that the effect runs and has no shortcut for zero.
    EXPECT_EQ(shake->Mat().blitCount(), 1);
    EXPECT_TRUE(shake->Mat().HasFloat("intensity"));
    EXPECT_EQ(image.GetPixel(5, 0).r, 5) << "unchanged";

    shake->SetEnabled(false);
    engine::CameraCapture::Render(*camera, image);
    // The count is still 1 from the first render, so the second one went past the effect.
    EXPECT_EQ(shake->Mat().blitCount(), 1) << "a disabled effect does not run";
}

}  // namespace
}  // namespace VyrGame
