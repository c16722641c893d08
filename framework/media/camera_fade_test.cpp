/*
 * Drives a fade layer frame by frame and checks alpha, activation, the busy state and which
 * callbacks ran. MakeFade builds the layer and binds the logic object to it, and stepping the
 * fixture advances the tweens. Between them the tests cover complete fades, interrupted and
 * chained ones, and a layer with no alpha component.
 */
#include "framework/media/camera_fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log_capture.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/logic_manager.h"

namespace VyrGame {
namespace {

class CameraFadeTest : public testing::FrameworkTest {
  protected:
    // The fade layer as its template builds it: a group alpha component at
    // `alpha` and a child "Image".
    std::shared_ptr<CameraFade> MakeFade(float alpha = 0.0f, bool withGroup = true) {
        layer_ = world().CreateObject("CameraFade");
        if (withGroup) {
            group_ = layer_->AddComponent<engine::CanvasGroup>();
            group_->SetAlpha(alpha);
        }
        // The child must exist before BindAsset, because binding looks up "Image" and keeps the
        // result.
        image_ = world().CreateObject("Image", &layer_->transform())->AddComponent<engine::Image>();
        auto fade = LogicManager().Instance<CameraFade>();
        LogicManager::BindAsset(fade, layer_);
        return fade;
    }
    // Steps whole frames of 1/60 s until `seconds` have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::SceneObject* layer_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Image* image_ = nullptr;
};

TEST_F(CameraFadeTest, BindingHidesTheLayer) {
    // Starting at alpha 1 shows that binding hides the layer by deactivating it, whatever its
    // alpha.
    auto fade = MakeFade(1.0f);
    EXPECT_FALSE(layer_->activeSelf());
    EXPECT_FALSE(fade->IsShow());
    EXPECT_FALSE(fade->IsBusy());
}

TEST_F(CameraFadeTest, FadeInCoversAndStaysShownThenFadeOutHides) {
    auto fade = MakeFade(0.0f);
    int inDone = 0;
    fade->FadeIn(0.5f, [&] { ++inDone; });
    EXPECT_TRUE(layer_->activeSelf());
    EXPECT_TRUE(fade->IsShow());
    EXPECT_TRUE(fade->IsBusy());

    StepSeconds(0.25f);
    EXPECT_GT(group_->alpha(), 0.0f);
    EXPECT_LT(group_->alpha(), 1.0f);
    EXPECT_EQ(inDone, 0);

    // Together with the first 15 frames this makes 36, a margin of six over the 30 that a
    // half-second fade needs.
    StepSeconds(0.35f);
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_EQ(inDone, 1);
    EXPECT_FALSE(fade->IsBusy());
    EXPECT_TRUE(layer_->activeSelf());

    int outDone = 0;
    fade->FadeOut(0.2f, [&] { ++outDone; });
    EXPECT_FALSE(fade->IsShow());
    StepSeconds(0.3f);
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_EQ(outDone, 1);
    EXPECT_FALSE(layer_->activeSelf());
    // The fade out replaced the stored callback, so the first one must not run a second time.
    EXPECT_EQ(inDone, 1);
}

TEST_F(CameraFadeTest, ASecondFadeReplacesTheFirstsCallbackAndStartsFromTheCurrentAlpha) {
    auto fade = MakeFade(1.0f);
    std::vector<std::string> calls;
    fade->FadeOut(0.5f, [&] { calls.push_back("out"); });
    StepSeconds(0.25f);
    float midway = group_->alpha();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);

    // Interrupts the fade out halfway. Its callback must be lost, and the alpha must climb from
    // where it stood.
    fade->FadeIn(0.5f, [&] { calls.push_back("in"); });
    Step();
    EXPECT_GE(group_->alpha(), midway);  // no jump back to 0 or 1
    StepSeconds(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"in"});
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_TRUE(layer_->activeSelf());
}

TEST_F(CameraFadeTest, ACallbackMayStartTheNextFade) {
    auto fade = MakeFade(0.0f);
    std::vector<std::string> calls;
    // The second fade starts while EndFade of the first is still running. Both need 0.2 s in
    // total, so half a second is enough for the two callbacks in order.
    fade->FadeIn(0.1f, [&] {
        calls.push_back("in");
        fade->FadeOut(0.1f, [&] { calls.push_back("out"); });
    });
    StepSeconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(layer_->activeSelf());
}

TEST_F(CameraFadeTest, StopEffectLeavesNoCompletionAndKeepsAlphaAndActivation) {
    auto fade = MakeFade(0.0f);
    int done = 0;
    fade->FadeIn(0.5f, [&] { ++done; });
    StepSeconds(0.2f);
    fade->StopEffect();
    // The alpha at the stop is the reference: a tween that was still alive would move it during
    // the next second.
    float stopped = group_->alpha();
    EXPECT_FALSE(fade->IsBusy());
    StepSeconds(1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(group_->alpha(), stopped);
    EXPECT_TRUE(layer_->activeSelf());

    // Only while busy: a second stop changes nothing.
    fade->StopEffect();
    EXPECT_FALSE(fade->IsBusy());
}

TEST_F(CameraFadeTest, SetColorIsIgnoredWhileAFadeRuns) {
    auto fade = MakeFade(0.0f);
    // With no fade running the colour is taken, which gives the later, ignored call a known colour
    // to be compared with.
    fade->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(image_->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    fade->FadeIn(0.5f);
    fade->SetColor(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(image_->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(CameraFadeTest, AlphaFadeOutCoversAtOnceThenUncovers) {
    auto fade = MakeFade(0.0f);
    int done = 0;
    fade->AlphaFadeOut(0.3f, [&] { ++done; });
    // Checked before any frame is stepped, so the full cover must come from the call itself and
    // not from the tween.
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_TRUE(layer_->activeSelf());
    StepSeconds(0.4f);
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(layer_->activeSelf());
}

TEST_F(CameraFadeTest, ALayerWithoutGroupAlphaIsLoggedAndItsFadesEndAtOnce) {
    engine::LogCapture log;
    auto fade = MakeFade(0.0f, false);
    EXPECT_TRUE(log.Contains("CameraFade: the fade layer has no group alpha component"));
    int done = 0;
    // No frame is stepped here either: despite the duration of one second, the callback must run
    // inside FadeIn.
    fade->FadeIn(1.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fade->IsBusy());
    // Ending early still respects the direction: a fade in leaves the layer shown.
    EXPECT_TRUE(layer_->activeSelf());
}

}  // namespace
}  // namespace VyrGame
