/*
 * Runs the UI tween shortcuts in a real World at a fixed step of 0.1 and reads the animated
 * property back from its component. The tests start a tween, step the world and compare, so a 0.5
 * tween has ended after five steps. KillTweens takes the same component that the tween was started
 * on.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class UiTweensTest : public ::testing::Test {
  protected:
    UiTweensTest() { world.loop().SetStep(0.1); }
    LogCapture log;
    World world;
};

TEST_F(UiTweensTest, GroupAlphaFadeIsKilledByGroupWithoutCompletion) {
    CanvasGroup* group = world.CreateObject("Panel")->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    bool completed = false;
    bool killed = false;
    auto fade = TweenAlpha(*group, 1.0f, 0.3f);
    fade->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    world.Step(1);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_EQ(KillTweens(group), 1);
    // Five more steps would carry the 0.3 fade well past its end, so an alpha still below 1 shows
    // that the kill really stopped it.
    world.Step(5);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_LT(group->alpha(), 1.0f);
}

TEST_F(UiTweensTest, GraphicColourAndAlpha) {
    SceneObject* o = world.CreateObject("Icon");
    o->AddComponent<RectTransform>();
    Image* image = o->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 1));
    TweenColor(*image, Color(0, 0, 0, 1), 1.0f)->SetEase(Ease::Linear);
    // Five steps are half of the duration: linear easing takes 1 to 0.5 in red, green and blue,
    // while alpha is 1 at both ends.
    world.Step(5);
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 1));
    // The colour tween is only half done and writes alpha as well, so it has to go before the
    // alpha fade starts.
    KillTweens(image);
    TweenAlpha(*image, 0.5f, 0.2f);
    world.Step(2);
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(UiTweensTest, AnchoredPositionAndY) {
    SceneObject* o = world.CreateObject("Banner");
    RectTransform* rect = o->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(Vector2(10, 0));
    TweenAnchoredPositionY(*rect, 100.0f, 0.5f)->SetEase(Ease::Linear);
    world.Step(5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 100));
    TweenAnchoredPosition(*rect, Vector2(0, 0), 0.5f);
    world.Step(5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine
