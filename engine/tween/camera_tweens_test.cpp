#include "engine/tween/camera_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TEST(CameraTweensTest, OrthographicSizeIsTweenedAndKilledByCamera) {
    LogCapture log;
    World world;
    world.loop().SetStep(0.1);
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    bool completed = false;
    auto first = TweenOrthographicSize(*camera, 7.0f, 0.5f);
    first->SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    world.Step(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.8f);
    // A camera tween that first kills the camera's tweens ends the earlier one
    // without its completion.
    EXPECT_EQ(KillTweens(camera), 1);
    TweenOrthographicSize(*camera, 3.0f, 0.5f);
    world.Step(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(camera->orthographicSize(), 3.0f);
}

}  // namespace
}  // namespace engine
