#include "game/screens/camera_adaption_listener.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {
namespace {

class CameraAdaptionListenerTest : public testing::GameScreenTest {
  protected:
    void TearDown() override {
        GameUtility::CameraPreferredOrthoSize = saved_;
        GameScreenTest::TearDown();
    }

    // The size a level camera authored at 5.4 ends with.
    float SizeAfterWaking(float preferred) {
        GameUtility::CameraPreferredOrthoSize = preferred;
        engine::SceneObject* holder = engine::SceneObject::Create("LevelCamera");
        holder->SetActive(false);
        auto* camera = holder->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.4f);
        holder->AddComponent<CameraAdaptionListener>()->_camera = camera;
        holder->SetActive(true);
        return camera->orthographicSize();
    }

  private:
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

}  // namespace
}  // namespace Brinmor4
