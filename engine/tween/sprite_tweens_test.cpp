/*
 * Runs a colour tween halfway and kills it, then checks that an alpha tween leaves the other
 * channels alone.
 */
#include "engine/tween/sprite_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TEST(SpriteTweensTest, ColourAndAlpha) {
    LogCapture log;
    World world;
    world.loop().SetStep(0.1);
    SpriteRenderer* sprite = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color(1, 0, 0, 1));
    TweenColor(*sprite, Color(0, 0, 1, 0), 1.0f)->SetEase(Ease::Linear);
    world.Step(5);
    // Five of ten steps, so each channel is midway, alpha included.
    EXPECT_EQ(sprite->color(), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_TRUE(IsTweening(sprite));
    KillTweens(sprite);
    // Alpha alone leaves the colour channels to others.
    TweenAlpha(*sprite, 1.0f, 0.5f)->SetEase(Ease::Linear);
    // Green is set while the alpha tween is alive and must still be there when it ends.
    sprite->SetColor(Color(0, 1, 0, 0.5f));
    world.Step(5);
    EXPECT_EQ(sprite->color(), Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace engine
