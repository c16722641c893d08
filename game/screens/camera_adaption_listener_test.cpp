/*
 * Checks the camera listener in two ways: by waking it on a freshly built camera and reading the
 * size it leaves, and by calling DesignViewport directly for screens of several shapes. The second
 * test then resizes the screen to see a live camera follow, and destroys that camera to see that a
 * further resize logs no error.
 */
#include "game/screens/camera_adaption_listener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/screen.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {
namespace {

class CameraAdaptionListenerTest : public testing::GameScreenTest {
  protected:
    // The preferred size is static and each waking here overwrites it, so it is put back for the
    // tests that run later in the same process.
    void TearDown() override {
        GameUtility::CameraPreferredOrthoSize = saved_;
        GameScreenTest::TearDown();
    }

    // The size a level camera authored at 5.4 ends with.
    float SizeAfterWaking(float preferred) {
        GameUtility::CameraPreferredOrthoSize = preferred;
        engine::SceneObject* holder = engine::SceneObject::Create("LevelCamera");
        // Built while inactive, so that the listener wakes at the activation below, when _camera
        // and the authored size are already set.
        holder->SetActive(false);
        auto* camera = holder->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.4f);
        holder->AddComponent<CameraAdaptionListener>()->_camera = camera;
        holder->SetActive(true);
        return camera->orthographicSize();
    }

  private:
    // Read when the fixture is constructed, before a test body changes the static.
    float saved_ = GameUtility::CameraPreferredOrthoSize;
};

TEST_F(CameraAdaptionListenerTest, AScenePlayedWithoutTheLauncherKeepsItsOwnCameraSize) {
    struct Case {
        float preferred;
        float expected;
    };
    const Case cases[] = {
        {7.2f, 7.2f},  // taken by the launcher: the level follows it
        {0.0f, 5.4f},  // never taken: a zero size would show nothing
        {-1.0f, 5.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferred);
        EXPECT_FLOAT_EQ(SizeAfterWaking(c.preferred), c.expected);
    }
}

TEST_F(CameraAdaptionListenerTest, TheCameraDrawsOnlyTheDesignsAspectCentredOnAnyScreen) {
    struct Case {
        int width, height;
        engine::Rect expected;
    };
    // The expected values follow from the aspects 1600 / 500 = 3.2 and 700 / 1000 = 0.7: the
    // second fills about 0.394 of the height and leaves 0.303 above and below.
    const float aspect = 1920.0f / 1080.0f;
    const Case cases[] = {
        {1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},
        {1600, 500, {(1.0f - aspect / 3.2f) / 2.0f, 0.0f, aspect / 3.2f, 1.0f}},  // bars left and right
        {700, 1000, {0.0f, (1.0f - 0.7f / aspect) / 2.0f, 1.0f, 0.7f / aspect}},  // bars above and below
        {0, 1000, {0.0f, 0.0f, 1.0f, 1.0f}},                                        // no screen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Rect r = CameraAdaptionListener::DesignViewport(c.width, c.height, aspect);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
    }

    // A level camera follows the window's changes until it is gone.
    SizeAfterWaking(5.4f);
    // SizeAfterWaking leaves its object in the scene, so it can be found by name.
    engine::Camera* camera = engine::SceneObject::Find("LevelCamera")->GetComponent<engine::Camera>();
    // Holds as long as the fixture's starting screen is no wider than the design's aspect.
    EXPECT_FLOAT_EQ(camera->rect().width, 1.0f);
    engine::Screen::SetResolution(1600, 500, false);
    EXPECT_NEAR(camera->rect().width, aspect / 3.2f, 1e-5f);
    engine::Screen::SetResolution(700, 1000, false);
    // The viewport is worked out anew for each size, so nothing of the wide screen's narrowing
    // remains.
    EXPECT_FLOAT_EQ(camera->rect().width, 1.0f);
    EXPECT_NEAR(camera->rect().height, 0.7f / aspect, 1e-5f);
    engine::Destroy(&camera->sceneObject());
    // Gives the destruction a frame to take effect before the next resize.
    Step();
    engine::Screen::SetResolution(1920, 1080, false);  // nothing left listening
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace Brinmor4
