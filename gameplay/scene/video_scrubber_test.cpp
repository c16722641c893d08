/*
 * Checks the knob and video coupling and, separately, the drifting clouds. The scrubber tests
 * build a player, its wrapper, a knob and the controller, then drive them with the "L13Video"
 * event and stepped time. Positions and times are compared through the track of 9.38 units and the
 * 8 s clip. The cloud test pushes one cloud over the edge and follows it through its wait to its
 * next movement.
 */
#include "gameplay/scene/video_scrubber.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/number_text.h"
#include "engine/log/log_capture.h"
#include "engine/math/random.h"
#include "game/save/global_save_data.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"
#include "gameplay/scene/cloud_move.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

// Holds the four linked parts. A test that needs a stored knob position must set it before Build,
// whose closing Step lets the knob read it.
class ScrubberTest : public testing::PuzzleTest {
  protected:
    void Build() {
        auto* out = Make<engine::SpriteRenderer>("Screen");
        player = MakeInactive<engine::VideoPlayer>("Player");
        player->clip = {"Videos/L13"};
        player->outputRender = out;
        player->sceneObject().SetActive(true);
        // Objects are made inactive so that their references are in place before activation;
        // VideoController subscribes to its player at start and would miss one assigned later.
        video = MakeInactive<VideoController>("Video");
        video->vPlayer = player;
        video->outputRender = out;
        video->sceneObject().SetActive(true);
        knob = MakeInactive<L13Drag>("Knob");
        knob->transform().SetPosition({-6.34f, -4.49f, 0.0f});
        knob->sceneObject().SetActive(true);
        ctrl = MakeInactive<L13VideoCtrl>("Ctrl");
        ctrl->videoCtrl = video;
        ctrl->dragObj = knob;
        ctrl->sceneObject().SetActive(true);
        Step();
    }
    engine::VideoPlayer* player = nullptr;
    VideoController* video = nullptr;
    L13Drag* knob = nullptr;
    L13VideoCtrl* ctrl = nullptr;
};

TEST_F(ScrubberTest, ARestoredKnobSkipsTheVideoToItsShareBeforeItPlays) {
    GlobalSaveData::Instance().Set("L13Pos", "-1.65");
    Build();
    EXPECT_NEAR(knob->transform().position().x, -1.65f, 1e-4f);
    EXPECT_NEAR(player->time(), 4.0, 1e-3) << "length 8 x 4.69 / 9.38";
    // Restoring only seeks; playback still waits for the "L13Video" event.
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ScrubberTest, ThePlayingVideoMovesTheKnobOnceItIsReadyAndStoresItsPlace) {
    Build();
    Visitor::EventCenter().PostEvent("L13Video");
    EXPECT_TRUE(player->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(knob->IsInitialized());
    EXPECT_NEAR(knob->transform().position().x, -6.34f, 1e-4f) << "not moved in its first 0.12 s";
    StepSeconds(1.9);
    // The same mapping as in L13VideoCtrl::OnUpdate. The tolerance leaves room for about one
    // frame: at 60 frames per second the knob moves 9.38 / 8 / 60, or 0.0195 units, per frame.
    const float expected = -6.34f + 9.38f * static_cast<float>(player->time() / 8.0);
    EXPECT_NEAR(knob->transform().position().x, expected, 0.02f);
    EXPECT_EQ(GlobalSaveData::Instance().Get("L13Pos"), engine::json::FloatToText(knob->transform().position().x));
    // The end releases the target texture; the player stays usable.
    StepSeconds(6.5);
    // By now 0.1 + 1.9 + 6.5 = 8.5 s have been stepped, which is past the 8 s clip.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->hasTargetTexture());
    video->Play(false);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ScrubberTest, AStoredPlaceThatIsNoNumberCountsAsTheLeftEndWithAWarning) {
    GlobalSaveData::Instance().Set("L13Pos", "left");
    engine::LogCapture log;
    Build();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "L13Drag: the stored knob position is not a number: left"));
    EXPECT_NEAR(knob->transform().position().x, 0.0f, 1e-4f);
    // x = 0 lies 6.34 units from the left end, so the video stands at about 5.41 s.
    EXPECT_NEAR(player->time(), 8.0 * 6.34 / 9.38, 1e-3);
}

class CloudTest : public testing::PuzzleTest {};

TEST_F(CloudTest, CloudsDriftOneWayAndReEnterAtTheOtherSideAfterAWait) {
    // The layout depends on the random generator, so fixed seeds make several different skies
    // repeatable.
    for (std::int32_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        engine::SceneObject* shape = engine::SceneObject::Create("CloudShape");
        shape->AddComponent<engine::SpriteRenderer>();
        shape->SetActive(false);
        CloudMove* sky = MakeInactive<CloudMove>("Sky");
        sky->cloudTemplate = {engine::Ref<engine::SceneObject>(shape)};
        sky->sceneObject().SetActive(true);
        Step();
        ASSERT_GE(sky->clouds.size(), 3u);
        ASSERT_LE(sky->clouds.size(), 7u);
        for (const Cloud& c : sky->clouds) {
            const engine::Vector3 p = c.transform->position();
            EXPECT_GE(p.x, -12.0f);
            EXPECT_LE(p.x, 12.0f);
            EXPECT_NEAR(c.transform->localScale().x, CloudMove::ScaleAt(p.y), 1e-5f);
        }
        // Put the first cloud just past the edge it drifts to.
        Cloud& first = sky->clouds[0];
        // The sign of direction tells which edge is the exit, so the checks below mirror
        // themselves for either drift.
        const bool right = sky->direction > 0;
        first.transform->SetPosition({right ? 14.01f : -14.01f, 5.0f, 0.0f});
        Step();
        EXPECT_FALSE(first.moving);
        // A cloud leaving at 14.01 on the right must wait at -14 on the left, and the other way
        // round.
        EXPECT_NEAR(first.transform->position().x, right ? -14.0f : 14.0f, 1e-4f);
        EXPECT_LE(first.duration, 3.0f);
        EXPECT_GT(first.duration, 0.0f);
        const float before = first.transform->position().x;
        StepSeconds(static_cast<double>(first.duration) + 0.1);
        EXPECT_TRUE(first.moving);
        // Multiplying by direction makes the movement positive whichever way the sky drifts.
        EXPECT_GT((first.transform->position().x - before) * static_cast<float>(sky->direction), 0.0f);
        // Ends this sky before the next seed builds another; first refers into its cloud list and
        // must not be used after this.
        engine::Destroy(&sky->sceneObject());
        Step();
    }
}

}  // namespace
}  // namespace Brinmor4
