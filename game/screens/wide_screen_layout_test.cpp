/*
 * Checks how screen pieces adapt to windows of other shapes than the design: interface parts
 * shifted by the extra canvas width, world objects aligned to the right edge of the picture, and a
 * level camera taking the preferred size. Each test first sets the shared state the component
 * reads, such as the canvas rectangle, the scene camera or the screen size, and only then lets the
 * component run by activating its object or stepping a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_utils.h"
#include "game/screens/align_right_position_on_start.h"
#include "game/screens/camera_adaption_listener.h"
#include "game/screens/fix_ui_pos_by_width.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class WideScreenLayoutTest : public testing::GameScreenTest {};

TEST_F(WideScreenLayoutTest, FixUIPosByWidthMovesByHalfTheExtraCanvasWidth) {
    struct Case {
        float canvasWidth;
        int direction;
        float expectedX;
    };
    // The expected x is 50 + direction * (canvasWidth - 2340) / 2, with no shift below 2340. A
    // width of 2540 has 200 extra, so the result is 50 + 100 = 150 or 50 - 100 = -50; 2341 moves
    // by 0.5.
    const std::vector<Case> cases = {
        {2340.0f, 1, 50.0f},    // exactly the design width: nothing
        {2000.0f, 1, 50.0f},    // narrower: nothing
        {2540.0f, 1, 150.0f},   // 200 wider: half of it to the right
        {2540.0f, -1, -50.0f},  // ... or to the left
        {2341.0f, 1, 50.5f},
    };
    engine::RectTransform* canvas = engine::RectTransform::Create("CanvasRect");
    Visitor::CanvasRect = canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.canvasWidth << " x " << c.direction);
        canvas->SetSizeDelta(engine::Vector2(c.canvasWidth, 1080.0f));
        engine::RectTransform* rect = engine::RectTransform::Create("Fixed", canvas);
        rect->SetAnchoredPosition(engine::Vector2(50.0f, 7.0f));
        // Inactive while it is put together, so that direction is set before activation applies
        // the shift. No step follows, so the move must happen during SetActive(true).
        rect->sceneObject().SetActive(false);
        auto* fix = rect->sceneObject().AddComponent<FixUIPosByWidth>();
        fix->direction = c.direction;
        rect->sceneObject().SetActive(true);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.expectedX);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.0f);
    }
}

TEST_F(WideScreenLayoutTest, AlignRightPutsTheRightPointOnTheScreenEdgeUnlessTheScreenIsWideEnough) {
    struct Case {
        int width;
        int height;
        bool aligns;
    };
    // The shape decides, not the width alone: 2340 / 1080 is about 2.17, 1920 / 1080 about 1.78,
    // and 3000 / 2000 only 1.5, so the last one aligns although it has the most pixels across.
    const std::vector<Case> cases = {
        {1920, 1080, true},   // narrower than the design
        {2340, 1080, false},  // design width, canvas matches the height
        {2400, 1080, false},  // wider, canvas matches the height
        {3000, 2000, true},   // wide but taller: the canvas matches the width
    };
    auto* camera = engine::SceneObject::Create("SceneCamera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the visible height is 5 units, so half the width is 5 * width / height: about 8.89 at
    // 1920 x 1080 and 7.5 at 3000 x 2000.
    camera->SetOrthographicSize(5.0f);
    Visitor::SetSceneCamera(camera);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        engine::Screen::SetSize(c.width, c.height);
        // Reset after the size change, so that no state in VyrUtils carries over from the previous
        // case.
        VyrGame::VyrUtils::Internal_Reset();
        engine::SceneObject* root = engine::SceneObject::Create("Aligned");
        root->transform().SetPosition(engine::Vector3(1.0f, 2.0f, 0.0f));
        engine::SceneObject* right = engine::SceneObject::Create("Right");
        right->transform().SetParent(&root->transform(), false);
        // A child at local x 3 under a root at x 1 starts at world x 4. With the edge at about
        // 8.89 the point has to travel about 4.89.
        right->transform().SetLocalPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
        // rightPoint is assigned after the component is added to an active object; this works
        // because the alignment waits for the step below.
        root->AddComponent<AlignRightPositionOnStart>()->rightPoint = &right->transform();
        Step();
        const float edge =
            camera->ScreenToWorld(engine::Vector3(static_cast<float>(c.width), c.height * 0.5f, 0.0f)).x;
        if (c.aligns) {
            EXPECT_NEAR(right->transform().position().x, edge, 1e-4f);
        } else {
            // Checks the root instead of the point: a screen that is wide enough must leave the
            // whole object where it was placed.
            EXPECT_FLOAT_EQ(root->transform().position().x, 1.0f);
        }
        EXPECT_FLOAT_EQ(root->transform().position().y, 2.0f);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(WideScreenLayoutTest, AlignRightStopsAtTheEdgeOfWhatACameraWithBarsDraws) {
    // A wide window whose level camera draws only the design's middle: the
    // screen's edge lies in the bar, the picture's edge is the camera's.
    auto* camera = engine::SceneObject::Create("SceneCamera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    // In the 1600 x 500 window this camera draws pixels 400 to 1200, an area of 800 x 500. The
    // window's shape is 3.2, wider than the design, but the drawn part is only 1.6, and the point
    // is expected to align.
    camera->SetRect(engine::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    Visitor::SetSceneCamera(camera);
    engine::Screen::SetSize(1600, 500);
    VyrGame::VyrUtils::Internal_Reset();
    engine::SceneObject* root = engine::SceneObject::Create("Aligned");
    engine::SceneObject* right = engine::SceneObject::Create("Right");
    right->transform().SetParent(&root->transform(), false);
    right->transform().SetLocalPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
    root->AddComponent<AlignRightPositionOnStart>()->rightPoint = &right->transform();
    Step();
    const float drawnEdge = camera->ViewportToWorld(engine::Vector3(1.0f, 0.5f, 0.0f)).x;
    const float screenEdge = camera->ScreenToWorld(engine::Vector3(1600.0f, 250.0f, 0.0f)).x;
    // Proves that the two edges differ; otherwise the next check would also pass for a point
    // placed on the screen's edge.
    EXPECT_LT(drawnEdge, screenEdge);
    EXPECT_NEAR(right->transform().position().x, drawnEdge, 1e-4f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(WideScreenLayoutTest, AlignRightWithoutACameraOrPointWarnsAndStays) {
    engine::Screen::SetSize(1920, 1080);
    engine::SceneObject* root = engine::SceneObject::Create("Aligned");
    // rightPoint stays null, so there is nothing to align and the root must keep x 0. One message
    // names both possible causes.
    root->AddComponent<AlignRightPositionOnStart>();
    Step();
    EXPECT_FLOAT_EQ(root->transform().position().x, 0.0f);
    EXPECT_TRUE(log.Contains("AlignRightPositionOnStart: no scene camera or no rightPoint"));
}

TEST_F(WideScreenLayoutTest, ACameraAdaptionListenerGivesItsCameraThePreferredSize) {
    // The preferred size is a process-wide static, so it is put back at the end for the tests that
    // follow.
    const float saved = GameUtility::CameraPreferredOrthoSize;
    GameUtility::CameraPreferredOrthoSize = 6.25f;
    engine::SceneObject* holder = engine::SceneObject::Create("LevelCamera");
    // Inactive until _camera is assigned, because the listener applies the size on activation,
    // before any step. The camera starts at 5, so a reading of 6.25 can only come from the
    // listener.
    holder->SetActive(false);
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    holder->AddComponent<CameraAdaptionListener>()->_camera = camera;
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.25f);
    GameUtility::CameraPreferredOrthoSize = saved;
}

}  // namespace
}  // namespace Brinmor4
