#include "engine/tween/audio_tweens.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TEST(AudioTweensTest, VolumeFadesInScaledTimeAndStopsWithItsSource) {
    LogCapture log;
    World world;
    world.loop().SetStep(0.1);
    AudioSource* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(0.8f);
    bool completed = false;
    TweenVolume(*source, 0.0f, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    world.Step(5);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);  // start value taken at the start, not 1
    EXPECT_TRUE(IsTweening(source));

    // Killing by the source ends the fade without its completion.
    EXPECT_EQ(KillTweens(source), 1);
    world.Step(10);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);

    // A destroyed source ends its fade: the kill runs, the completion does not.
    bool killed = false;
    TweenVolume(*source, 1.0f, 1.0f)->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    world.Step(2);
    world.DestroyNow(source->sceneObject());
    world.Step(20);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace engine
