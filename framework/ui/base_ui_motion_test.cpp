/*
 * Drives the motion base and its fade, fall and pop-up versions on loaded screen content, stepping
 * frames by hand. The fixture records the frame number of each "COMPLETE", so a test can check
 * both when a motion ended and how often. Frame counts rest on 60 steps per second, so 0.3 s is 18
 * steps. Ending a motion drops its content, which is why the asset is set again before a further
 * play.
 */
#include "framework/ui/base_ui_motion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/event_name.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/fall_ui_motion.h"
#include "framework/ui/pop_up_ui_motion.h"
#include "framework/ui/testing/screen_fixture.h"

namespace VyrGame {
namespace {

class Content : public VyrComponent {};

// Counts its plays and stops; ends only when told.
class ManualMotion : public BaseUIMotion {
  public:
    int plays = 0, stops = 0;

  protected:
    void OnPlayHandle(bool) override { ++plays; }
    void OnStopHandle() override { ++stops; }
};

class UIMotionTest : public testing::ScreenTest {
  protected:
    std::shared_ptr<Content> Bound(const std::string& path) {
        auto content = Visitor::Logic->Instantiate<Content>(path, viewLayer_);
        // Instantiate can return before the content is complete, so frames are stepped until it
        // is; the motions need the finished object.
        EXPECT_TRUE(StepUntil([&] { return content->IsCreateComplete(); }));
        return content;
    }
    // Frame numbers at which the motion posted "COMPLETE".
    std::shared_ptr<std::vector<int>> Completions(BaseUIMotion& motion) {
        // Shared with the listener, so the list stays valid whichever of the motion and the test's
        // pointer goes first.
        auto frames = std::make_shared<std::vector<int>>();
        motion.AddListener(EventName::COMPLETE,
                           EventHandle<>([frames] { frames->push_back(engine::Time::frameCount()); }));
        return frames;
    }
    // Needs content with a CanvasGroup, since the pointer is not checked. "View/AlertWindow"
    // serves for this; "View/ToastWindow" is the case without one.
    float Alpha(Content& c) { return c.GetComponent<engine::CanvasGroup>()->alpha(); }
};

TEST_F(UIMotionTest, PlayIsIgnoredWhileRunningAndFinishAlwaysPosts) {
    auto content = Bound("View/AlertWindow");
    auto motion = std::make_shared<ManualMotion>();
    auto done = Completions(*motion);

    motion->Finish();  // idle
    EXPECT_EQ(done->size(), 1u);

    motion->SetAsset(content);
    motion->Play(true);
    // The opposite direction is dropped too, not queued, so the play count stays at 1.
    motion->Play(false);
    EXPECT_EQ(motion->plays, 1);
    EXPECT_TRUE(motion->IsRunning());
    motion->Finish();
    EXPECT_EQ(done->size(), 2u);
    EXPECT_FALSE(motion->IsRunning());
    EXPECT_EQ(motion->Content(), nullptr);

    // Finish has already cleared the running flag, so the stop hook must not run.
    motion->Stop();  // idle: nothing
    EXPECT_EQ(motion->stops, 0);
    motion->SetAsset(content);
    motion->Play(true);
    motion->Stop();
    EXPECT_EQ(motion->stops, 1);
    EXPECT_FALSE(motion->IsRunning());
    EXPECT_EQ(motion->Content(), nullptr);
    // Still the two posts from the two Finish calls; the stopped play adds none.
    EXPECT_EQ(done->size(), 2u);
}

TEST_F(UIMotionTest, FadeRunsTheGroupAlphaBothWaysOverAThirdOfASecond) {
    auto content = Bound("View/AlertWindow");
    auto motion = std::make_shared<FadeUIMotion>();
    auto done = Completions(*motion);
    const int start = engine::Time::frameCount();

    motion->SetAsset(content);
    motion->Play(true);
    EXPECT_FLOAT_EQ(Alpha(*content), 0.0f);
    // Half of the 18 steps.
    Step(9);
    EXPECT_GT(Alpha(*content), 0.5f);  // eased out: past half way at half time
    EXPECT_LT(Alpha(*content), 1.0f);
    Step(9);
    EXPECT_FLOAT_EQ(Alpha(*content), 1.0f);
    // The list holds one entry, which checks the exact end frame and that nothing was posted
    // twice.
    EXPECT_EQ(*done, (std::vector<int>{start + 18}));

    motion->SetAsset(content);
    motion->Play(false);
    // The backward play starts at full alpha and has not moved yet, because no frame has been
    // stepped.
    EXPECT_FLOAT_EQ(Alpha(*content), 1.0f);
    Step(18);
    EXPECT_FLOAT_EQ(Alpha(*content), 0.0f);
    EXPECT_EQ(done->size(), 2u);
}

TEST_F(UIMotionTest, FadeWithoutGroupLogsAndCompletesAtOnce) {
    engine::LogCapture capture;
    auto content = Bound("View/ToastWindow");
    auto motion = std::make_shared<FadeUIMotion>();
    auto done = Completions(*motion);
    motion->SetAsset(content);
    motion->Play(true);
    // No frame is stepped before this check, so the completion must come from inside Play itself.
    EXPECT_EQ(done->size(), 1u);
    EXPECT_FALSE(motion->IsRunning());
    // An assertion that ends the test on failure, because the next line reads the last log entry
    // and needs one to exist.
    ASSERT_TRUE(capture.Has(engine::LogLevel::Info, "FadeUIMotion: no CanvasGroup on the content, the fade cannot play"));
    EXPECT_EQ(capture.Entries().back().context, content->transform().LogName());
}

TEST_F(UIMotionTest, FallDropsInFromTwiceTheScreenHeightAndOutBelow) {
    auto content = Bound("View/AlertWindow");
    // An off-centre start shows that the motion sets its own position: x goes from 300 to 0 and y
    // from -50 to twice the height.
    content->transform().SetLocalPosition(engine::Vector3(300.0f, -50.0f, 0.0f));
    const float h = static_cast<float>(engine::Screen::height());
    auto motion = std::make_shared<FallUIMotion>(0.5f);
    auto done = Completions(*motion);

    motion->SetAsset(content);
    motion->Play(true);
    EXPECT_EQ(content->transform().localPosition(), engine::Vector3(0.0f, 2.0f * h, 0.0f));
    EXPECT_FLOAT_EQ(Alpha(*content), 0.0f);
    // 0.5 s at 60 steps per second. With a height of 720, y runs from 1440 to 0 here and ends at
    // -1440 after the backward play.
    Step(30);
    EXPECT_EQ(content->transform().localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Alpha(*content), 1.0f);
    EXPECT_EQ(done->size(), 1u);

    motion->SetAsset(content);
    motion->Play(false);
    Step(30);
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -2.0f * h);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(*content), 0.0f);
    EXPECT_EQ(done->size(), 2u);
}

TEST_F(UIMotionTest, PopUpScalesFromZeroToOneAndBack) {
    auto content = Bound("View/ToastWindow");
    auto motion = std::make_shared<PopUpUIMotion>(0.2f);
    auto done = Completions(*motion);
    motion->SetAsset(content);
    motion->Play(true);
    EXPECT_EQ(content->transform().localScale(), engine::Vector3::zero());
    // 0.2 s at 60 steps per second.
    Step(12);
    EXPECT_EQ(content->transform().localScale(), engine::Vector3::one());
    motion->SetAsset(content);
    motion->Play(false);
    EXPECT_EQ(content->transform().localScale(), engine::Vector3::one());
    Step(12);
    EXPECT_EQ(content->transform().localScale(), engine::Vector3::zero());
    EXPECT_EQ(done->size(), 2u);
}

TEST_F(UIMotionTest, StopFreezesEachMotionWithoutCompleting) {
    auto content = Bound("View/AlertWindow");
    std::vector<std::shared_ptr<BaseUIMotion>> motions = {
        std::make_shared<FadeUIMotion>(), std::make_shared<FallUIMotion>(0.3f), std::make_shared<PopUpUIMotion>(0.3f)};
    for (const auto& motion : motions) {
        auto done = Completions(*motion);
        motion->SetAsset(content);
        motion->Play(true);
        // A third of the way through 18 steps, so position, scale or alpha is caught between its
        // end values.
        Step(6);
        const engine::Vector3 pos = content->transform().localPosition();
        const engine::Vector3 scale = content->transform().localScale();
        const float alpha = Alpha(*content);
        motion->Stop();
        // Well past the 12 steps that were left, so a tween still alive would show up as a changed
        // value or a post.
        Step(30);
        EXPECT_TRUE(done->empty());
        EXPECT_EQ(content->transform().localPosition(), pos);
        EXPECT_EQ(content->transform().localScale(), scale);
        EXPECT_FLOAT_EQ(Alpha(*content), alpha);
        // The three motions share one content object, so a scale frozen part way by the pop-up
        // must not leak out of its pass.
        content->transform().SetLocalScale(engine::Vector3::one());
    }
}

TEST_F(UIMotionTest, APlayCutShortNeverEndsTheNextPlay) {
    // Forward for 0.1 s, cut short, then backward: only the backward play's
    // end may post "COMPLETE", at 0.1 + 0.3 s.
    for (const auto& motion : std::vector<std::shared_ptr<BaseUIMotion>>{
             std::make_shared<FadeUIMotion>(), std::make_shared<FallUIMotion>(0.3f),
             std::make_shared<PopUpUIMotion>(0.3f)}) {
        auto content = Bound("View/AlertWindow");
        motion->SetAsset(content);
        motion->Play(true);
        Step(6);
        motion->Finish();
        // Listening starts after Finish, so the post from the cut itself is not counted.
        auto done = Completions(*motion);
        const int cut = engine::Time::frameCount();
        motion->SetAsset(content);
        motion->Play(false);
        // The forward tween had 12 steps left at the cut and the backward one needs 18. Running 24
        // covers both, so a leftover tween would post at cut + 12.
        Step(24);
        EXPECT_EQ(*done, (std::vector<int>{cut + 18}));
    }
}

}  // namespace
}  // namespace VyrGame
